#include "data/CustomerStore.h"

#include "data/Database.h"

std::optional<Customer> CustomerStore::find(std::int16_t id) {
    Database::Statement q =
        m_db.query(QStringLiteral("SELECT cid, cname, cadd, ccont, cmail, regdate FROM cust "
                                  "WHERE cid = ?"),
                   {int(id)});
    if (!q.next())
        return std::nullopt;
    return Customer{std::int16_t(q.value(0).toInt()),
                    q.value(1).toString(),
                    q.value(2).toString(),
                    q.value(3).toString(),
                    q.value(4).toString(),
                    q.value(5).toString()};
}

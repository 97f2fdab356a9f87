/*
 * Reads one `cust` row by key into a typed Customer, or returns nullopt when no row has that key.
 */
#include "data/CustomerStore.h"

#include "data/Database.h"

std::optional<Customer> CustomerStore::find(std::int16_t id) {
    const auto row =
        m_db.firstRow(QStringLiteral("SELECT cid, cname, cadd, ccont, cmail, regdate FROM cust "
                                     "WHERE cid = ?"),
                      {int(id)});
    if (!row)
        return std::nullopt;
    const QVariantList& v = *row;
    // Columns are read by position, so their order must match the SELECT list.
    return Customer{std::int16_t(v.value(0).toInt()),
                    v.value(1).toString(),
                    v.value(2).toString(),
                    v.value(3).toString(),
                    v.value(4).toString(),
                    v.value(5).toString()};
}

#include "data/PlantStore.h"

#include "data/Database.h"

std::optional<Plant> PlantStore::find(std::int16_t id) {
    Database::Statement q =
        m_db.query(QStringLiteral("SELECT pid, pcnm, psnm, ptype, Page, pprice, pphoto FROM "
                                  "plant WHERE pid = ?"),
                   {int(id)});
    if (!q.next())
        return std::nullopt;
    return Plant{std::int16_t(q.value(0).toInt()),
                 q.value(1).toString(),
                 q.value(2).toString(),
                 q.value(3).toString(),
                 q.value(4).toString(),
                 Money::fromCents(q.value(5).toLongLong()),
                 q.value(6).toString()};
}

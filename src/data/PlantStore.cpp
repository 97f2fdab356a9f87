/*
 * Reads one plant by id through Database::firstRow and builds a typed Plant from the columns in
 * the SELECT's order. No matching row gives nullopt.
 */
#include "data/PlantStore.h"

#include "data/Database.h"

std::optional<Plant> PlantStore::find(std::int16_t id) {
    const auto row =
        m_db.firstRow(QStringLiteral("SELECT pid, pcnm, psnm, ptype, Page, pprice, pphoto FROM "
                                     "plant WHERE pid = ?"),
                      {int(id)});
    if (!row)
        return std::nullopt;
    const QVariantList& v = *row;
    // The price column holds whole cents, so Money gets it as cents.
    return Plant{std::int16_t(v.value(0).toInt()),
                 v.value(1).toString(),
                 v.value(2).toString(),
                 v.value(3).toString(),
                 v.value(4).toString(),
                 Money::fromCents(v.value(5).toLongLong()),
                 v.value(6).toString()};
}

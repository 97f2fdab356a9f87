/*
 * Keeps the walk-in customer as one text row in shopsetting, keyed by name, and reads it back as a
 * 16-bit id.
 */
#include "data/ShopSettings.h"

#include "core/NumberRules.h"
#include "data/Database.h"

namespace ShopSettings {
namespace {

const QString WalkIn = QStringLiteral("walkincustomer");

} // namespace

std::optional<std::int16_t> walkInCustomer(Database& db) {
    const QVariant value =
        db.scalar(QStringLiteral("SELECT value FROM shopsetting WHERE name = ?"), {WalkIn});
    // Both a missing row and a NULL value mean no walk-in customer.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // A value that is not an id (written by hand) names nobody.
    const auto id = NumberRules::parseWhole16(value.toString());
    if (!id.ok())
        return std::nullopt;
    return std::int16_t(id.value);
}

void setWalkInCustomer(Database& db, std::optional<std::int16_t> id) {
    // Deleting every row with the key, then inserting, leaves at most one row. The transaction
    // makes the change land whole.
    Transaction tx(db);
    db.run(QStringLiteral("DELETE FROM shopsetting WHERE name = ?"), {WalkIn});
    if (id)
        db.run(QStringLiteral("INSERT INTO shopsetting (name, value) VALUES (?, ?)"),
               {WalkIn, QString::number(*id)});
    tx.commit();
}

} // namespace ShopSettings

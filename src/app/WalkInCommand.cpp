/*
 * Checks the typed id as a 16-bit whole number, opens the database and runs Schema::ensure on it,
 * then either clears the shop's walk-in customer or sets it. An id is stored only after the
 * customer store finds that customer, so this command never records an id that has no customer
 * behind it.
 */
#include "app/WalkInCommand.h"

#include "core/NumberRules.h"
#include "data/CustomerStore.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/ShopSettings.h"

#include <QTextStream>

int walkInCommand(const QString& value, const QString& databasePath, QTextStream& out,
                  QTextStream& err) {
    // The id is checked before the database is opened, so a mistyped value never touches the file.
    const auto id = NumberRules::parseWhole16(value);
    if (!id.ok()) {
        err << QStringLiteral("The walk-in customer must be given by its Customer ID, a whole "
                              "number from -32768 to 32767 (0 clears it).")
            << Qt::endl;
        return 1;
    }
    try {
        Database db(databasePath);
        Schema::ensure(db);
        if (id.value == 0) {
            ShopSettings::setWalkInCustomer(db, std::nullopt);
            out << QStringLiteral("The shop has no walk-in customer now: every bill starts with "
                                  "\"Add Customer\".")
                << Qt::endl;
            return 0;
        }
        // The parsed value already fits in 16 bits, so the cast keeps it unchanged; "42" looks up
        // customer 42.
        const auto customer = CustomerStore(db).find(std::int16_t(id.value));
        if (!customer) {
            err << QStringLiteral("Customer %1 is not on record; the walk-in customer was not "
                                  "changed.")
                       .arg(id.value)
                << Qt::endl;
            return 2;
        }
        ShopSettings::setWalkInCustomer(db, customer->id);
        out << QStringLiteral("Walk-in buyers are billed to %1 (%2).")
                   .arg(customer->name)
                   .arg(customer->id)
            << Qt::endl;
        return 0;
    } catch (const DbError& e) {
        err << e.message() << Qt::endl;
        return 3;
    }
}

#pragma once

#include "core/Money.h"

#include <QString>
#include <cstdint>
#include <optional>

// One line of a bill, the same from the invoice to the store: the plant, its
// name and price as sold, and how many. Its amount always follows from them;
// empty when price times quantity is beyond what an amount may be.
struct BillLine {
    int plantId = 0;
    QString name;
    Money unitCost;
    std::int64_t quantity = 0;

    std::optional<Money> amount() const { return unitCost.times(quantity); }
    bool operator==(const BillLine&) const = default;
};

#pragma once

#include "core/Money.h"

#include <QString>
#include <cstdint>

// One line of a bill, the same from the invoice to the store: the plant, its
// name and price as sold, and how many. Its amount always follows from them.
struct BillLine {
    int plantId = 0;
    QString name;
    Money unitCost;
    std::int64_t quantity = 0;

    Money amount() const { return unitCost * quantity; }
    bool operator==(const BillLine&) const = default;
};

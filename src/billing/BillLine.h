#pragma once

#include "core/Money.h"

#include <QString>
#include <cstdint>

// One of the seven line slots of an invoice.
struct BillLine {
    int plantId = 0;
    QString name;
    Money unitCost;
    std::int64_t quantity = 0;

    Money amount() const { return unitCost * quantity; }
    bool operator==(const BillLine&) const = default;
};

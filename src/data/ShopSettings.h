#pragma once

#include <cstdint>
#include <optional>

class Database;

// Settings the whole shop shares, kept in its database (table shopsetting),
// so every till agrees on them.
namespace ShopSettings {

// The customer that stands for buyers who give no name: a bill started
// without a customer is made out to it. Empty when the shop has none.
std::optional<std::int16_t> walkInCustomer(Database& db);
// Empty clears it.
void setWalkInCustomer(Database& db, std::optional<std::int16_t> id);

} // namespace ShopSettings

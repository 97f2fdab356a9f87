#pragma once

class Database;

// Creates the shop's tables in a new file and brings an older file up to date.
// Engine-specific table text lives here and nowhere else.
namespace Schema {

constexpr int CurrentVersion = 3;

// Runs in one transaction; throws DbError. A file newer than this program is refused.
void ensure(Database& db);
int version(Database& db);

} // namespace Schema

#pragma once

#include <QStringList>

class Database;

// The shop's database looked over without changing anything: the engine's
// own integrity check and the schema (on SQLite), each lot's quantity against
// its stock journal, each bill's totals against its lines and the stock its
// sale took, and each return against its journal rows and its bill.
namespace ShopCheck {

// Every difference found, in words; empty when all agree. Throws DbError when
// the database cannot be read.
QStringList differences(Database& db);

} // namespace ShopCheck

#pragma once

#include "data/Engine.h"
#include "data/TableDef.h"

#include <QList>
#include <QStringList>

class Database;

// Creates the shop's tables in a new file and brings an older file up to date.
// The tables are described once (TableDef); the text each engine is given for
// them is made here and nowhere else.
//
// A new version: raise CurrentVersion, describe a new table with `since` set
// to it (and add it to tables()), add a column to a table with `since` set
// (numbers added to an existing table need an `initial` value), widen a
// column's check (checkSince), or a bound on
// the rows written from then on (BoundDef); rows the version fills in go in
// rowsFilledIn() in Schema.cpp. The restore check and the demo shop follow by
// themselves: both are made from these steps.
namespace Schema {

// 1: the six tables of the shop; 2: bills keep their lines (billitem);
// 3: the bill counter row; 4: amounts bounded (BoundDef); 5: each bill's
// identity (billtoken); 6: the day of each bill (billday); 7: the words records
// are found by (findkey) and the shop's own settings (shopsetting); 8: the stock
// journal (stockjournal), begun with each lot's quantity; 9: plants' own reorder
// levels (reorderlevel); 10: bills voided (billvoid); 11: indexes the record
// lists sort by, each column with the key; 12: returns of part of a bill
// (billreturn, billreturnitem, returncounter) and their journal rows.
constexpr int CurrentVersion = 12;

// Runs in one transaction; throws DbError. A file newer than this program is refused.
void ensure(Database& db);
int version(Database& db);

// Every table of the shop, in the order a new file gets them.
const QList<const TableDef*>& tables();

// The tables a file of schema `version` holds, with the columns they had then.
QList<TableDef> tablesAt(int version);

// The statements that bring the tables of `tables` from version `to - 1` to
// `to` on `engine`: new tables, new columns of older tables, new indexes.
QStringList changesTo(int to, const QList<const TableDef*>& tables, Engine::Type engine);

// Everything a migration from version `from` to `to` runs on `engine`, in
// order: the changes of each version and the rows it fills in. From 0 it makes
// a new file's tables; the restore check builds its picture of a version so.
QStringList steps(int from, int to, Engine::Type engine);

} // namespace Schema

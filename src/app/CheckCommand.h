#pragma once

#include <QString>

class QTextStream;

// `greenbook --check`: looks the shop's database over without changing it
// (ShopCheck) and lists every difference found. Returns the exit code: 0 all
// agree, 2 differences were found, 3 the database could not be read.
int checkCommand(const QString& databasePath, QTextStream& out, QTextStream& err);

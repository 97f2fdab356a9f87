#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Date texts written into boxes, labels and rows. They do not follow the
// desktop's locale, so a stored date reads the same on every till.
namespace DateText {

// "05-07-2025": the form the date boxes' hint asks for.
QString dayMonthYear(const QDate& date);
// "05-07-2025 14:03:09": the purchase date and time shown on an invoice.
QString dayMonthYearTime(const QDateTime& when);
// Today by the injectable clock.
QString today();

} // namespace DateText

/*
 * Formats dates in fixed day-month-year patterns that ignore the locale; today() reads the date
 * through the injectable Clock, so tests can fix it.
 */
#include "core/DateText.h"

#include "core/Clock.h"

namespace DateText {

QString dayMonthYear(const QDate& date) {
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

QString dayMonthYearTime(const QDateTime& when) {
    // "HH" is the 24-hour clock, so 2 pm is written as 14.
    return dayMonthYear(when.date()) + u' ' + when.time().toString(QStringLiteral("HH:mm:ss"));
}

QString today() {
    return dayMonthYear(Clock::current().now().date());
}

} // namespace DateText

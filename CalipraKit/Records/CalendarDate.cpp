/*
 * Converts between a calendar day and its stored seconds, choosing UTC or local time for the way
 * back by the value itself.
 */
#include "CalipraKit/Records/CalendarDate.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace calipra::CalendarDate {

namespace {
constexpr qint64 kSecondsPerDay = 86400;
}

Timestamp midnightUtc(QDate date)
{
    return Timestamp{static_cast<double>(QDateTime(date, QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch())};
}

QDate of(Timestamp stored)
{
    // Rounding to whole milliseconds first makes the remainder test exact; a day before 1970 such
    // as -86400.0 also gives remainder 0.
    const auto milliseconds = static_cast<qint64>(std::llround(stored.secondsSince1970 * 1000.0));
    if (milliseconds % (kSecondsPerDay * 1000) == 0)
        return QDateTime::fromMSecsSinceEpoch(milliseconds, QTimeZone::utc()).date();
    return QDateTime::fromMSecsSinceEpoch(milliseconds).date();
}

} // namespace calipra::CalendarDate

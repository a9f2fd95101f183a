#pragma once

#include "CalipraKit/Records/Timestamp.h"

#include <QDate>

// A date of birth is a day of the calendar, not an instant: it is kept as midnight UTC of that
// day, in the seconds-since-1970 form the database has always held, so it reads as the same day
// in every time zone.
namespace calipra::CalendarDate {

[[nodiscard]] Timestamp midnightUtc(QDate date);

// The day a stored value stands for. Older rows hold the instant the day was entered (a time of
// day, or local midnight), whose local date is the day that was typed; only a value on a UTC
// midnight is read as a UTC day.
[[nodiscard]] QDate of(Timestamp stored);

} // namespace calipra::CalendarDate

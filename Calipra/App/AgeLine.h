#pragma once

#include "CalipraKit/Records/Timestamp.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

// The age line of a patient report's cover, for example "DOB 12 Mar 2010 · 15 yrs".
namespace calipra::AgeLine {

// None without a date of birth. The date in the locale's medium style; the age in whole years at now.
[[nodiscard]] std::optional<QString> of(const std::optional<Timestamp>& dateOfBirth, const QDateTime& now,
                                        const QLocale& locale = QLocale());

// The age alone, for example "15 yrs", for exports that must not tell the date of birth. None
// without a date of birth.
[[nodiscard]] std::optional<QString> yearsOnly(const std::optional<Timestamp>& dateOfBirth, const QDateTime& now);

// Whole years from the day of birth to now's local date; 0 when either is invalid.
[[nodiscard]] int yearsOld(Timestamp dateOfBirth, const QDateTime& now);

// The locale's long date format without the weekday and with abbreviated month names.
[[nodiscard]] QString mediumDateFormat(const QLocale& locale);

} // namespace calipra::AgeLine

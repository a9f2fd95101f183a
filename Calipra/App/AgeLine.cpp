/*
 * Works out a patient's age in whole years and sets it, with or without the birth date, into
 * translated text. Both text functions return nothing without a date and take the number from
 * yearsOld, so the two forms agree.
 */
#include "Calipra/App/AgeLine.h"

#include "CalipraKit/Records/CalendarDate.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace calipra::AgeLine {

int yearsOld(Timestamp dateOfBirth, const QDateTime& now)
{
    const QDate born = CalendarDate::of(dateOfBirth);
    const QDate today = now.date();
    if (!born.isValid() || !today.isValid())
        return 0;
    int years = today.year() - born.year();
    // The birthday is still ahead this year: born 12 March 2010, 11 March 2025 gives 15 - 1 = 14,
    // and the next day 15.
    if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day()))
        --years;
    return years;
}

QString mediumDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    // The weekday goes with whatever separates it from the rest.
    static const QRegularExpression weekday(QStringLiteral("d{4}[^dMy']*"));
    // "dddd, MMMM d, yyyy" loses "dddd, " here and ends as "MMM d, yyyy"; the match stops at a
    // quote, so quoted words stay whole.
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

std::optional<QString> of(const std::optional<Timestamp>& dateOfBirth, const QDateTime& now, const QLocale& locale)
{
    if (!dateOfBirth)
        return std::nullopt;
    return QCoreApplication::translate("AgeLine", "DOB %1 · %2 yrs")
        .arg(locale.toString(CalendarDate::of(*dateOfBirth), mediumDateFormat(locale)))
        .arg(yearsOld(*dateOfBirth, now));
}

std::optional<QString> yearsOnly(const std::optional<Timestamp>& dateOfBirth, const QDateTime& now)
{
    if (!dateOfBirth)
        return std::nullopt;
    return QCoreApplication::translate("AgeLine", "%1 yrs").arg(yearsOld(*dateOfBirth, now));
}

} // namespace calipra::AgeLine

#include "Calipra/App/AgeLine.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace calipra::AgeLine {
namespace {

int wholeYears(QDate from, QDate to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    int years = to.year() - from.year();
    if (to.month() < from.month() || (to.month() == from.month() && to.day() < from.day()))
        --years;
    return years;
}

} // namespace

QString mediumDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    // The weekday goes with whatever separates it from the rest.
    static const QRegularExpression weekday(QStringLiteral("d{4}[^dMy']*"));
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

std::optional<QString> of(
    const std::optional<Timestamp>& dateOfBirth, const QDateTime& now, const QLocale& locale)
{
    if (!dateOfBirth)
        return std::nullopt;
    const QDate born
        = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(dateOfBirth->secondsSince1970 * 1000.0)).date();
    return QCoreApplication::translate("AgeLine", "DOB %1 · %2 yrs")
        .arg(locale.toString(born, mediumDateFormat(locale)))
        .arg(wholeYears(born, now.date()));
}

} // namespace calipra::AgeLine

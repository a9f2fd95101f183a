/*
 * Writes a backup's local time into its file name and reads it back from there; both directions
 * share one time format, so a change to it must also reach the pattern.
 */
#include "CalipraKit/Schedule/ScheduledBackupName.h"

#include <QRegularExpression>

namespace calipra::ScheduledBackupName {
namespace {

const QString kPrefix = QStringLiteral("Calipra backup ");
const QString kSuffix = QStringLiteral(".clcrypt");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HHmmss");

} // namespace

QString of(const QDateTime& madeAt)
{
    return kPrefix + madeAt.toLocalTime().toString(kTimeFormat) + kSuffix;
}

std::optional<QDateTime> madeAt(const QString& fileName)
{
    // Exactly the digits the name is written with: "Calipra backup 2027-01-04 190000 (copy).clcrypt"
    // is someone else's file.
    static const QRegularExpression pattern(QStringLiteral(R"(^Calipra backup (\d{4}-\d{2}-\d{2} \d{6})\.clcrypt$)"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    QDateTime time = QDateTime::fromString(match.captured(1), kTimeFormat);
    // The pattern checks digits only: 2027-02-30 190000 matches it but is no real day, so it ends
    // here.
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace calipra::ScheduledBackupName

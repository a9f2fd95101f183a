/*
 * Decides which scheduled backups in a folder have outlived the rotation policy. inFolder turns
 * file names into times, and toRemove sorts those newest first, collects the names to keep for
 * days, weeks and months in one shared set, and returns the rest. Nothing is deleted here.
 */
#include "CalipraKit/Schedule/BackupRotation.h"

#include "CalipraKit/Schedule/ScheduledBackupName.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <functional>

namespace calipra::BackupRotation {
namespace {

using PeriodOf = std::function<qint64(const QDate&)>;

qint64 dayOf(const QDate& date)
{
    return date.toJulianDay();
}

qint64 weekOf(const QDate& date)
{
    int weekYear = 0;
    const int week = date.weekNumber(&weekYear);
    // The key uses the ISO week's own year, not the calendar year: 2027-01-01 lies in week 53 of
    // 2026 and gives 202653, the same as 2026-12-31.
    return qint64(weekYear) * 100 + week;
}

qint64 monthOf(const QDate& date)
{
    return qint64(date.year()) * 100 + date.month();
}

// Adds the newest backup of each of the latest `count` periods; `newestFirst` is sorted so.
void keepNewestOfPeriods(const QList<ScheduledBackup>& newestFirst, int count, const PeriodOf& periodOf,
                         QSet<QString>& kept)
{
    QSet<qint64> periods;
    for (const ScheduledBackup& backup : newestFirst) {
        // Tested before the insert, so a count of zero or less keeps nothing, and periods without
        // a backup use up none of the count.
        if (periods.size() >= count)
            return;
        const qint64 period = periodOf(backup.madeAt.date());
        if (periods.contains(period))
            continue;
        periods.insert(period);
        kept.insert(backup.fileName);
    }
}

} // namespace

QStringList toRemove(QList<ScheduledBackup> backups, const RotationPolicy& policy)
{
    std::sort(backups.begin(), backups.end(), [](const ScheduledBackup& left, const ScheduledBackup& right) {
        // Equal times fall back to the file name, so the choice does not depend on the order of
        // the list passed in.
        return left.madeAt != right.madeAt ? left.madeAt > right.madeAt : left.fileName > right.fileName;
    });
    QSet<QString> kept;
    if (!backups.isEmpty())
        kept.insert(backups.constFirst().fileName);
    keepNewestOfPeriods(backups, policy.daily, dayOf, kept);
    keepNewestOfPeriods(backups, policy.weekly, weekOf, kept);
    keepNewestOfPeriods(backups, policy.monthly, monthOf, kept);
    QStringList removed;
    for (const ScheduledBackup& backup : std::as_const(backups)) {
        if (!kept.contains(backup.fileName))
            removed.append(backup.fileName);
    }
    return removed;
}

QList<ScheduledBackup> inFolder(const QString& folder)
{
    QList<ScheduledBackup> backups;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.isSymLink() || !entry.isFile())
            continue;
        if (const std::optional<QDateTime> madeAt = ScheduledBackupName::madeAt(entry.fileName()))
            backups.append({entry.fileName(), *madeAt});
    }
    return backups;
}

} // namespace calipra::BackupRotation

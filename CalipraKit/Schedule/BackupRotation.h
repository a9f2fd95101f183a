#pragma once

#include "CalipraKit/Schedule/RotationPolicy.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace calipra::BackupRotation {

// A scheduled backup found in the destination.
struct ScheduledBackup {
    QString fileName;
    QDateTime madeAt;
};

// The backups the policy keeps no longer, by name: of each day, week (ISO 8601) and month the
// newest backup counts, for as many of the latest days, weeks and months as the policy keeps.
// The newest backup of all is always kept, whatever the policy, so that a rotation never leaves
// a destination without one.
[[nodiscard]] QStringList toRemove(QList<ScheduledBackup> backups, const RotationPolicy& policy);

// The scheduled backups in the folder: regular files named as ScheduledBackupName writes them.
// Links, folders and files of other names are left out, so rotation never touches them.
[[nodiscard]] QList<ScheduledBackup> inFolder(const QString& folder);

} // namespace calipra::BackupRotation

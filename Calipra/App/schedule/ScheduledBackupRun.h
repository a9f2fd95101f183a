#pragma once

#include "Calipra/App/schedule/BackupSchedule.h"
#include "CalipraKit/Backup/BackupProgress.h"
#include "CalipraKit/Backup/LibraryFolders.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace calipra {

class PassphraseKeyring;

// What one scheduled backup came to.
struct ScheduledBackupOutcome {
    // The backup written; empty when the run failed.
    QString file;
    // Older scheduled backups the rotation removed, by name.
    QStringList removed;
    // Why the run failed, as a sentence for the user; empty when it succeeded.
    QString failure;

    [[nodiscard]] bool succeeded() const { return failure.isEmpty(); }
};

namespace ScheduledBackupRun {

// Backs the library up into the schedule's destination under the passphrase in the keyring, named by
// `now`, then removes the scheduled backups there that the rotation keeps no longer. Writes nothing
// but into the destination (and the backup's own work files in the data folder, gone at the end),
// never creates the destination (an unplugged drive would be filled on the local disk instead)
// and touches no file there that the schedule did not make. Never throws.
[[nodiscard]] ScheduledBackupOutcome run(const LibraryFolders& folders, const BackupSchedule& schedule,
                                         PassphraseKeyring& keyring, const QDateTime& now,
                                         const BackupProgress& progress = {});

// Runs it and records the outcome in the library's ScheduledBackupStatus; a status that cannot be
// written turns a success into a failure saying so.
[[nodiscard]] ScheduledBackupOutcome runAndRecord(const LibraryFolders& folders, const BackupSchedule& schedule,
                                                  PassphraseKeyring& keyring, const QDateTime& now,
                                                  const BackupProgress& progress = {});

} // namespace ScheduledBackupRun
} // namespace calipra

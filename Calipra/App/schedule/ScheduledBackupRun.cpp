/*
 * Makes one scheduled backup and notes how it went. run() checks the schedule, the destination and
 * the passphrase in that order, writes the encrypted file, and only then thins out older backups.
 * runAndRecord() wraps it and updates the status record in the data folder, from which the window
 * later tells of failures and of the last good backup. The expected obstacles come back as a
 * reason in the outcome instead of an exception.
 */
#include "Calipra/App/schedule/ScheduledBackupRun.h"

#include "Calipra/App/WriteFailure.h"
#include "Calipra/App/schedule/KeyringError.h"
#include "Calipra/App/schedule/PassphraseKeyring.h"
#include "Calipra/App/schedule/ScheduledBackupStatus.h"
#include "CalipraKit/Backup/LibraryBackup.h"
#include "CalipraKit/Schedule/BackupRotation.h"
#include "CalipraKit/Schedule/ScheduledBackupName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace calipra::ScheduledBackupRun {
namespace {

// Free functions have no tr() of their own, so this one gives the texts a fixed translation
// context.
QString tr(const char* text)
{
    return QCoreApplication::translate("ScheduledBackupRun", text);
}

ScheduledBackupOutcome failed(const QString& reason)
{
    return ScheduledBackupOutcome{{}, {}, reason};
}

// The passphrase, or why there is none to back up with.
std::optional<QString> passphraseFrom(PassphraseKeyring& keyring, const QString& library, QString& failure)
{
    // An empty passphrase counts as none, so no backup is ever written with one.
    try {
        if (std::optional<QString> passphrase = keyring.lookUp(library); passphrase && !passphrase->isEmpty())
            return passphrase;
        failure = tr("No passphrase for scheduled backups is stored in the keyring; set one in Settings › Backups.");
    } catch (const KeyringError& error) {
        failure = error.kind() == KeyringError::Kind::locked
                      ? tr("The keyring is locked; unlock it (or log in to the desktop) and back up again.")
                      : tr("The keyring can't be reached (%1).").arg(error.detail());
    }
    return std::nullopt;
}

} // namespace

ScheduledBackupOutcome run(const LibraryFolders& folders, const BackupSchedule& schedule, PassphraseKeyring& keyring,
                           const QDateTime& now, const BackupProgress& progress)
{
    // Holds for a backup asked for by hand too: with the schedule switched off it ends here.
    if (!schedule.enabled || schedule.destination.isEmpty())
        return failed(tr("No scheduled backup is set up; choose a destination folder in Settings › Backups."));
    const QFileInfo destination(schedule.destination);
    // A missing folder is reported, not created: on an unmounted drive the backup would otherwise
    // land on the wrong disk.
    if (!destination.isDir())
        return failed(tr("The backup folder %1 is not there. Is the drive connected?").arg(schedule.destination));
    QString failure;
    const std::optional<QString> passphrase
        = passphraseFrom(keyring, PassphraseKeyring::libraryName(folders.dataFolder), failure);
    if (!passphrase)
        return failed(failure);

    const QString file = QDir(schedule.destination).filePath(ScheduledBackupName::of(now));
    try {
        LibraryBackup::writeFile(folders, file, *passphrase, progress);
    } catch (const std::exception& error) {
        return failed(
            tr("Couldn't write the backup into %1: %2").arg(schedule.destination, WriteFailure::reason(error)));
    }
    ScheduledBackupOutcome outcome{file, {}, {}};
    // Reached only after a successful write, so a failed run never costs an older backup. The
    // folder is listed now, with the new file already in it.
    const QDir folder(schedule.destination);
    for (const QString& name :
         BackupRotation::toRemove(BackupRotation::inFolder(schedule.destination), schedule.keep)) {
        // One that cannot be removed now is removed by a later run.
        if (QFile::remove(folder.filePath(name)))
            outcome.removed.append(name);
    }
    return outcome;
}

ScheduledBackupOutcome runAndRecord(const LibraryFolders& folders, const BackupSchedule& schedule,
                                    PassphraseKeyring& keyring, const QDateTime& now, const BackupProgress& progress)
{
    // The record is read after the backup, which may take long, so that it is as fresh as possible
    // when changed.
    ScheduledBackupOutcome outcome = run(folders, schedule, keyring, now, progress);
    ScheduledBackupStatus status = ScheduledBackupStatus::read(folders.dataFolder);
    if (outcome.succeeded()) {
        // A success starts a new record, which wipes any earlier failure.
        status = ScheduledBackupStatus{now, outcome.file, {}, {}, false};
    } else {
        // The time of the last success stays, so the window's warning goes on counting from it.
        status.lastFailureAt = now;
        status.lastFailure = outcome.failure;
        status.failureReported = false;
    }
    try {
        status.write(folders.dataFolder);
    } catch (const std::exception& error) {
        // A backup that was written but not recorded still names its file, together with the
        // reason. A failed run keeps its own reason, which matters more than the lost record.
        if (outcome.succeeded())
            outcome.failure = tr("The backup was written to %1, but its record could not be kept: %2")
                                  .arg(outcome.file, WriteFailure::reason(error));
    }
    return outcome;
}

} // namespace calipra::ScheduledBackupRun

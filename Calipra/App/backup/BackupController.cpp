/*
 * Carries encrypted backups, their verification and their restore from the first question to the
 * final report. Each flow asks through the session's prompter, does its long work in a background
 * job, and then reports the outcome and emits its finished signal. A restore takes two jobs: one
 * stages the backup, the other puts it in place after the user has agreed, with the session on an
 * in-memory store meanwhile. The state flags are tested before a question and again in its reply,
 * because a dialog may stay open while other work starts.
 */
#include "Calipra/App/backup/BackupController.h"

#include "Calipra/App/clinics/ClinicsController.h"
#include "Calipra/App/images/ImagesController.h"
#include "Calipra/App/patients/PatientsController.h"
#include "Calipra/App/session/LibrarySession.h"

#include "Calipra/App/BackgroundJob.h"
#include "Calipra/App/BackupMessages.h"
#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/NewPassphrase.h"
#include "Calipra/App/Prompter.h"
#include "Calipra/App/QmlValues.h"
#include "Calipra/App/WriteFailure.h"
#include "CalipraKit/Backup/BackupVerification.h"
#include "CalipraKit/Backup/DatabaseHandover.h"
#include "CalipraKit/Backup/LibraryBackup.h"
#include "CalipraKit/Backup/LibraryFolders.h"
#include "CalipraKit/Backup/LibraryRestore.h"
#include "CalipraKit/Backup/PreparedRestore.h"

#include <QDateTime>

namespace calipra {
namespace {

// Asks for the backup's passphrase; a cancelled dialog and an empty passphrase both answer none.
void askPassphrase(Prompter& prompter, QObject* requester, Reply<QString> reply)
{
    // The class's own tr() is called by name so that the texts of this free function share the
    // controller's translation context.
    prompter.passphrase(BackupController::tr("Restore encrypted backup"),
                        BackupController::tr("Enter the backup's passphrase."), requester,
                        [reply = std::move(reply)](std::optional<QString> passphrase) {
                            reply(passphrase && !passphrase->isEmpty() ? passphrase : std::nullopt);
                        });
}

// What a restore would replace: the patients of every clinic, trash included, and their photos.
struct LibraryCounts {
    int patients = 0;
    int photos = 0;
};

// A library whose records cannot be read counts as holding patients, so that the restore still asks.
LibraryCounts countsOf(const LibraryStore& store)
{
    try {
        // With three patients in use and two in the trash this gives 5. A library holding nothing
        // but trashed patients is therefore not replaced without a question.
        LibraryCounts counts{static_cast<int>(store.allPatients().size() + store.trashedPatients().size()), 0};
        for (const Series& series : store.allSeries())
            counts.photos += static_cast<int>(series.photos.size());
        return counts;
    } catch (const std::exception&) {
        // One patient is enough to make confirmRestore() ask, as it skips the question at zero.
        return {1, 0};
    }
}

LibraryFolders foldersOf(const LibrarySession& session, const QString& settingsFile)
{
    return LibraryFolders{session.dataDirectory(), session.photoDirectory(), settingsFile};
}

// Backups are offered first; any other file may still be one.
QStringList backupNameFilters()
{
    return {QStringLiteral("*.clcrypt"), QStringLiteral("*")};
}

} // namespace

BackupController::BackupController(LibrarySession& session, ClinicsController& clinics, PatientsController& patients,
                                   ImagesController& images, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_clinics(clinics)
    , m_patients(patients)
    , m_images(images)
{
}

// Starts the chain passphrase, destination, job. Returning at the first test emits nothing; once
// the question has been asked, a cancelled answer ends in encryptedBackupFinished(false), so the
// caller can stop waiting.
void BackupController::exportEncryptedBackup()
{
    if (!m_session.prompter() || m_backingUp || m_restoring)
        return;
    askNewPassphrase(*m_session.prompter(), tr("Encrypted backup"),
                     tr("Choose a passphrase. You'll need it to restore — it cannot be recovered."), this,
                     [this](std::optional<QString> passphrase) {
                         if (passphrase)
                             askDestination(*passphrase);
                         else
                             Q_EMIT encryptedBackupFinished(false);
                     });
}

// Reached from the passphrase reply, so a prompter is known to exist. The passphrase is copied
// into the reply, which may run long after this method has returned.
void BackupController::askDestination(const QString& passphrase)
{
    m_session.prompter()->saveFile(FileWork::backups, tr("Save encrypted backup"),
                                   QStringLiteral("calipra-backup.clcrypt"), {QStringLiteral("*.clcrypt")}, this,
                                   [this, passphrase](std::optional<QString> destination) {
                                       // Another backup or a restore may have begun while the
                                       // dialog was open, so the flags are tested again.
                                       if (destination && !m_backingUp && !m_restoring)
                                           startBackup(*destination, passphrase);
                                       else
                                           Q_EMIT encryptedBackupFinished(false);
                                   });
}

void BackupController::startBackup(const QString& destination, const QString& passphrase)
{
    // Set before the job is handed over, so a second request is refused even while this one still
    // waits for its turn.
    setBackingUp(true);
    // The folders and the progress reporter are made in the capture list, on the calling thread,
    // so the job itself never calls the session. Exceptions are caught inside the job and travel
    // back as text.
    runInBackground(
        m_session.workers().longRuns(), JobPriority::longRun, this,
        [folders = foldersOf(m_session, m_settingsFile), destination, passphrase, progress = backupProgressReporter()] {
            // Empty when the backup was written, else why not.
            try {
                LibraryBackup::writeFile(folders, destination, passphrase, progress);
                return QString();
            } catch (const std::exception& error) {
                return WriteFailure::reason(error);
            }
        },
        [this](const QString& failure) {
            // Progress and flag are reset before the report and the signal, so that a handler of
            // the signal can start the next backup without being refused.
            setBackupProgress(std::nullopt);
            setBackingUp(false);
            const bool saved = failure.isEmpty();
            m_session.report(
                saved ? Outcome::done(tr("Encrypted backup saved."))
                      : Outcome::failed(tr("Couldn't create encrypted backup.") + QLatin1Char(' ') + failure));
            Q_EMIT encryptedBackupFinished(saved);
        });
}

void BackupController::restoreEncryptedBackup()
{
    // refuseChange() stands last, so it is not called when a missing prompter or a running job
    // already ends the request. An export does not ask it, because it does not change the library.
    if (!m_session.prompter() || m_backingUp || m_restoring || m_session.refuseChange())
        return;
    m_session.prompter()->openFile(FileWork::backups, tr("Restore encrypted backup"), backupNameFilters(), this,
                                   [this](std::optional<QString> backupFile) {
                                       if (backupFile)
                                           restoreEncryptedBackupFrom(*backupFile);
                                       else
                                           Q_EMIT backupRestoreFinished(false);
                                   });
}

void BackupController::restoreEncryptedBackupFrom(const QString& backupFile)
{
    // The same tests as before the file dialog, since the state may have changed while that was
    // open.
    if (!m_session.prompter() || m_backingUp || m_restoring || m_session.refuseChange())
        return;
    askPassphrase(*m_session.prompter(), this, [this, backupFile](std::optional<QString> passphrase) {
        if (passphrase && !m_backingUp && !m_restoring)
            startRestore(backupFile, *passphrase);
        else
            Q_EMIT backupRestoreFinished(false);
    });
}

// Asks for the file, then for its passphrase, and emits backupVerifyFinished(false) when either is
// cancelled. The result is only reported and no record changes, so refuseChange() is not asked.
void BackupController::verifyBackup()
{
    if (!m_session.prompter() || m_backingUp || m_restoring || m_verifying)
        return;
    m_session.prompter()->openFile(
        FileWork::backups, tr("Verify backup"), backupNameFilters(), this, [this](std::optional<QString> backupFile) {
            if (!backupFile) {
                Q_EMIT backupVerifyFinished(false);
                return;
            }
            askPassphrase(*m_session.prompter(), this, [this, backupFile](std::optional<QString> passphrase) {
                if (passphrase && !m_verifying)
                    startVerify(*backupFile, *passphrase);
                else
                    Q_EMIT backupVerifyFinished(false);
            });
        });
}

void BackupController::startVerify(const QString& backupFile, const QString& passphrase)
{
    m_verifying = true;
    runInBackground(
        m_session.workers().longRuns(), JobPriority::longRun, this,
        [backupFile, passphrase, progress = backupProgressReporter()] {
            // A failed check arrives as an exception. Both branches return an Outcome, so the
            // callback below can report it as it is and take the signal's value from it.
            try {
                return Outcome::done(
                    BackupMessages::verified(BackupVerification::verify(backupFile, passphrase, progress)));
            } catch (const std::exception& error) {
                return Outcome::failed(BackupMessages::verifyFailure(error));
            }
        },
        [this](const Outcome& outcome) {
            setBackupProgress(std::nullopt);
            m_verifying = false;
            m_session.report(outcome);
            Q_EMIT backupVerifyFinished(outcome.succeeded());
        });
}

// The worker decrypts, checks and stages the backup whole before anything is asked or touched, so
// the question comes only for a backup that can be restored; a restore that fails after that puts
// the previous library back, so a failure never costs the current one.
void BackupController::startRestore(const QString& backupFile, const QString& passphrase)
{
    // Stays set through staging, the question and the commit until endRestore(), so that no
    // backup, verification or second restore starts in between.
    setRestoring(true);
    runInBackground(
        m_session.workers().longRuns(), JobPriority::longRun, this,
        [backupFile, passphrase, folders = foldersOf(m_session, m_settingsFile), progress = backupProgressReporter()] {
            try {
                return Prepared{LibraryRestore::prepare(backupFile, passphrase, folders, progress), {}};
            } catch (const std::exception& error) {
                // The null pointer is what tells confirmRestore() that staging failed; the text
                // beside it says why.
                return Prepared{nullptr, BackupMessages::restoreFailure(error)};
            }
        },
        [this, backupFile, passphrase](const Prepared& prepared) { confirmRestore(prepared, backupFile, passphrase); });
}

// Takes one of three ways: a failed staging is reported and ends the restore, a library without
// patients is replaced at once, and any other is replaced only after the user agrees.
void BackupController::confirmRestore(const Prepared& prepared, const QString& backupFile, const QString& passphrase)
{
    setBackupProgress(std::nullopt);
    if (!prepared.restore) {
        m_session.report(Outcome::failed(prepared.failure));
        endRestore(false);
        return;
    }
    const LibraryCounts live = countsOf(m_session.store());
    // There is nothing worth keeping, so no file for the old library is passed on and
    // keepAndCommit() skips that step.
    if (live.patients == 0) {
        commitRestore(prepared.restore, std::nullopt, passphrase);
        return;
    }
    // The name holds the current time, so it is fixed once here: the question then shows the same
    // path that the commit later writes to.
    const QString keptFile
        = LibraryLayout::keptBeforeRestorePath(m_session.dataDirectory(), QDateTime::currentDateTime());
    // The reply shares ownership of the staged restore, which keeps it alive for as long as the
    // question is open.
    m_session.prompter()->confirm(
        BackupMessages::replaceQuestion(live.patients, live.photos, prepared.restore->summary()),
        BackupMessages::replaceDetails(backupFile, keptFile), tr("Replace Library"), this,
        [this, restore = prepared.restore, keptFile, passphrase](bool confirmed) {
            if (confirmed)
                commitRestore(restore, keptFile, passphrase);
            else
                dropRestore(restore);
        });
}

// Meanwhile the session works on an in-memory store, which lets go of the files.
void BackupController::commitRestore(std::shared_ptr<PreparedRestore> prepared, const std::optional<QString>& keptFile,
                                     const QString& passphrase)
{
    // This has to come before the job starts, because the commit replaces the database file the
    // session had open. The session's store is empty from here on, which is why confirmRestore()
    // counts the patients earlier, and finishRestore() must open the file again whether or not the
    // commit worked.
    m_session.replaceStore(LibraryStore(QStringLiteral(":memory:")));
    const QString databasePath = LibraryLayout::databasePath(m_session.dataDirectory());
    runInBackground(
        m_session.workers().longRuns(), JobPriority::longRun, this,
        [prepared = std::move(prepared), keptFile, passphrase, databasePath,
         progress = backupProgressReporter()]() mutable {
            RestoreOutcome outcome = keepAndCommit(*prepared, keptFile, passphrase, databasePath, progress);
            // Its lock goes before the end is told, so that another restore may start at once.
            prepared.reset();
            return outcome;
        },
        [this, databasePath, keptFile](const RestoreOutcome& outcome) {
            finishRestore(outcome, databasePath, keptFile);
        });
}

// Runs inside the job, and so takes all it needs as arguments. It first writes the old library to
// the kept file, if one is given, and then commits. Exceptions from both steps become a
// RestoreOutcome without a report, which finishRestore() reads as failure.
BackupController::RestoreOutcome BackupController::keepAndCommit(PreparedRestore& prepared,
                                                                 const std::optional<QString>& keptFile,
                                                                 const QString& passphrase, const QString& databasePath,
                                                                 const BackupProgress& progress)
{
    QStringList leftOutOfKept;
    if (keptFile) {
        try {
            leftOutOfKept = prepared.keepLiveLibrary(*keptFile, passphrase, progress);
        } catch (const std::exception& error) {
            // Returns before the commit, so the library is not replaced when the copy promised in
            // the question could not be written.
            return RestoreOutcome{std::nullopt, BackupMessages::keepingFailed(error), {}};
        }
    }
    // Closing has nothing to do, since commitRestore() has already moved the session off the file.
    // Opening builds a store and drops it at once; a database that cannot be opened shows itself
    // by the exception this throws into the commit.
    const DatabaseHandover handover{
        .close = [] {},
        // Only tried here; the session opens its own connection once back on its thread.
        .open = [&] { LibraryStore probe(databasePath); },
    };
    try {
        return RestoreOutcome{prepared.commit(handover), {}, leftOutOfKept};
    } catch (const std::exception& error) {
        return RestoreOutcome{std::nullopt, BackupMessages::restoreFailure(error), {}};
    }
}

// Follows a declined question. The restoring flag stays set until the removal has finished, so no
// new restore begins beside it.
void BackupController::dropRestore(std::shared_ptr<PreparedRestore> prepared)
{
    // The staged copy of a whole library takes a while to remove.
    runInBackground(
        m_session.workers().longRuns(), JobPriority::longRun, this,
        [prepared = std::move(prepared)]() mutable {
            prepared.reset();
            // The value carries no meaning; the callback ignores it.
            return true;
        },
        [this](bool) { endRestore(false); });
}

void BackupController::finishRestore(const RestoreOutcome& outcome, const QString& databasePath,
                                     const std::optional<QString>& keptFile)
{
    // Restored or put back, the data folder holds the database to go on with.
    QString failure = outcome.failure;
    // Done after a failed restore too, as the session is still on its in-memory store. A failure
    // to open replaces any earlier text and turns even a completed restore into a reported
    // failure.
    try {
        m_session.replaceStore(LibraryStore(databasePath));
    } catch (const std::exception& error) {
        failure = tr("Couldn't open the library after the restore. %1").arg(WriteFailure::reason(error));
    }
    setBackupProgress(std::nullopt);
    // The missing report covers a failed commit. The failure text also covers a commit that worked
    // but whose database could not be opened afterwards.
    if (!outcome.report || !failure.isEmpty()) {
        m_session.report(Outcome::failed(failure));
        endRestore(false);
        return;
    }
    // The selection and the cached pictures belong to the library just replaced, so they go before
    // anything is read from the new one.
    m_patients.forgetSelection();
    m_images.clearImageCaches();
    // The restored library has clinics of its own; the one active before may not be among them.
    m_clinics.setUp();
    // Comes after the clinics are set up, so that the patients are read with the restored
    // library's clinic active.
    m_patients.reload();
    m_session.report(
        Outcome::done(keptFile ? BackupMessages::restoredKeeping(*outcome.report, *keptFile, outcome.leftOutOfKept)
                               : BackupMessages::restored(*outcome.report)));
    endRestore(true);
}

// Each started restore that fails, is declined or succeeds ends here. The flag is cleared before
// the signal, so a handler can start another restore at once.
void BackupController::endRestore(bool restored)
{
    setRestoring(false);
    Q_EMIT backupRestoreFinished(restored);
}

// Called on the controller's thread while a job is being set up, and shows 0 of 1000 straight
// away. The function it returns is then called from the job and carries its own memory of the last
// step shown.
BackupProgress BackupController::backupProgressReporter()
{
    constexpr int kSteps = 1000;
    setBackupProgress(WorkProgress{0, kSteps});
    return [this, lastStep = 0](qint64 done, qint64 total) mutable {
        // Multiplied before dividing, in 64 bits: 3 of 8 gives 3000 / 8 = 375, whereas 3 / 8 alone
        // would be 0. A total of zero counts as step 0 and avoids a division by zero.
        const int step = total > 0 ? static_cast<int>(kSteps * done / total) : 0;
        // Drops calls that would not move the display. With a total of 1,000,000, done values of
        // 5,000 and 5,900 both give step 5, so just the first is sent, and the event queue is not
        // flooded.
        if (step == lastStep)
            return;
        lastStep = step;
        // Queued to the controller's thread, because setting the progress changes a member and
        // emits a signal, neither of which belongs on the worker.
        QMetaObject::invokeMethod(
            this,
            [this, step] {
                setBackupProgress(WorkProgress{step, kSteps});
            },
            Qt::QueuedConnection);
    };
}

// An empty value means that no progress is to be shown, which differs from 0 of 1000. Setting the
// same value twice emits one signal.
void BackupController::setBackupProgress(const std::optional<WorkProgress>& progress)
{
    if (m_backupProgress == progress)
        return;
    m_backupProgress = progress;
    Q_EMIT backupProgressChanged();
}

// Clearing a flag that is already clear emits nothing, so backingUpChanged stands for a real
// change.
void BackupController::setBackingUp(bool backingUp)
{
    if (m_backingUp == backingUp)
        return;
    m_backingUp = backingUp;
    Q_EMIT backingUpChanged();
}

// startRestore() sets the flag and endRestore() clears it; the steps between leave it alone.
void BackupController::setRestoring(bool restoring)
{
    if (m_restoring == restoring)
        return;
    m_restoring = restoring;
    Q_EMIT restoringChanged();
}

QVariant BackupController::qmlBackupProgress() const
{
    // The empty state is passed on too, so QmlValues decides how QML sees a missing progress.
    return QmlValues::workProgress(m_backupProgress);
}

} // namespace calipra

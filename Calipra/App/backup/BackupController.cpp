#include "Calipra/App/backup/BackupController.h"

#include "Calipra/App/clinics/ClinicsController.h"
#include "Calipra/App/images/ImagesController.h"
#include "Calipra/App/patients/PatientsController.h"
#include "Calipra/App/session/LibrarySession.h"

#include "Calipra/App/BackgroundJob.h"
#include "Calipra/App/BackupMessages.h"
#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/Prompter.h"
#include "Calipra/App/QmlValues.h"
#include "Calipra/App/WriteFailure.h"
#include "CalipraKit/Backup/DatabaseHandover.h"
#include "CalipraKit/Backup/LibraryBackup.h"
#include "CalipraKit/Backup/LibraryFolders.h"
#include "CalipraKit/Backup/LibraryRestore.h"

namespace calipra {
namespace {

// Asks for the passphrase; a cancelled dialog and an empty passphrase both answer none.
void askPassphrase(Prompter& prompter, QObject* requester, Reply<QString> reply)
{
    prompter.passphrase(
        BackupController::tr("Encrypted backup"),
        BackupController::tr("Choose a passphrase. You'll need it to restore — it cannot be recovered."), requester,
        [reply = std::move(reply)](std::optional<QString> passphrase) {
            reply(passphrase && !passphrase->isEmpty() ? passphrase : std::nullopt);
        });
}

LibraryFolders foldersOf(const LibrarySession& session)
{
    return LibraryFolders{session.dataDirectory(), session.photoDirectory()};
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

void BackupController::exportEncryptedBackup()
{
    if (!m_session.prompter() || m_backingUp || m_restoring)
        return;
    askPassphrase(*m_session.prompter(), this, [this](std::optional<QString> passphrase) {
        if (!passphrase) {
            Q_EMIT encryptedBackupFinished(false);
            return;
        }
        m_session.prompter()->saveFile(FileWork::backups, tr("Save encrypted backup"),
                                       QStringLiteral("calipra-backup.clcrypt"), {QStringLiteral("*.clcrypt")}, this,
                                       [this, passphrase = *passphrase](std::optional<QString> destination) {
                                           if (destination && !m_backingUp && !m_restoring)
                                               startBackup(*destination, passphrase);
                                           else
                                               Q_EMIT encryptedBackupFinished(false);
                                       });
    });
}

void BackupController::startBackup(const QString& destination, const QString& passphrase)
{
    setBackingUp(true);
    runInBackground(
        m_session.workers().longRuns(), JobPriority::longRun, this,
        [folders = foldersOf(m_session), destination, passphrase, progress = backupProgressReporter()] {
            // Empty when the backup was written, else why not.
            try {
                LibraryBackup::writeFile(folders, destination, passphrase, progress);
                return QString();
            } catch (const std::exception& error) {
                return WriteFailure::reason(error);
            }
        },
        [this](const QString& failure) {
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
    if (!m_session.prompter() || m_backingUp || m_restoring || m_session.refuseChange())
        return;
    askPassphrase(*m_session.prompter(), this, [this, backupFile](std::optional<QString> passphrase) {
        if (passphrase && !m_backingUp && !m_restoring)
            startRestore(backupFile, *passphrase);
        else
            Q_EMIT backupRestoreFinished(false);
    });
}

// The worker decrypts, checks and stages the backup whole before it touches the library's files, and
// a restore that fails after that puts the previous library back, so a failure never costs the
// current one. Meanwhile the session works on an in-memory store, which lets go of the files.
void BackupController::startRestore(const QString& backupFile, const QString& passphrase)
{
    setRestoring(true);
    m_session.replaceStore(LibraryStore(QStringLiteral(":memory:")));
    const QString databasePath = LibraryLayout::databasePath(m_session.dataDirectory());
    runInBackground(
        m_session.workers().longRuns(), JobPriority::longRun, this,
        [backupFile, passphrase, folders = foldersOf(m_session), databasePath, progress = backupProgressReporter()] {
            const DatabaseHandover handover{
                .close = [] {},
                // Only tried here; the session opens its own connection once back on its thread.
                .open = [&] { LibraryStore probe(databasePath); },
            };
            try {
                return RestoreOutcome{LibraryRestore::restore(backupFile, passphrase, folders, handover, progress), {}};
            } catch (const std::exception& error) {
                return RestoreOutcome{std::nullopt, BackupMessages::restoreFailure(error)};
            }
        },
        [this, databasePath](const RestoreOutcome& outcome) { finishRestore(outcome, databasePath); });
}

void BackupController::finishRestore(const RestoreOutcome& outcome, const QString& databasePath)
{
    // Restored or put back, the data folder holds the database to go on with.
    QString failure = outcome.failure;
    try {
        m_session.replaceStore(LibraryStore(databasePath));
    } catch (const std::exception& error) {
        failure = tr("Couldn't open the library after the restore. %1").arg(WriteFailure::reason(error));
    }
    setBackupProgress(std::nullopt);
    setRestoring(false);
    if (!outcome.report || !failure.isEmpty()) {
        m_session.report(Outcome::failed(failure));
        Q_EMIT backupRestoreFinished(false);
        return;
    }
    m_patients.forgetSelection();
    m_images.clearImageCaches();
    // The restored library has clinics of its own; the one active before may not be among them.
    m_clinics.setUp();
    m_patients.reload();
    m_session.report(Outcome::done(BackupMessages::restored(*outcome.report)));
    Q_EMIT backupRestoreFinished(true);
}

BackupProgress BackupController::backupProgressReporter()
{
    constexpr int kSteps = 1000;
    setBackupProgress(WorkProgress{0, kSteps});
    return [this, lastStep = 0](qint64 done, qint64 total) mutable {
        const int step = total > 0 ? static_cast<int>(kSteps * done / total) : 0;
        if (step == lastStep)
            return;
        lastStep = step;
        QMetaObject::invokeMethod(
            this,
            [this, step] {
                setBackupProgress(WorkProgress{step, kSteps});
            },
            Qt::QueuedConnection);
    };
}

void BackupController::setBackupProgress(const std::optional<WorkProgress>& progress)
{
    if (m_backupProgress == progress)
        return;
    m_backupProgress = progress;
    Q_EMIT backupProgressChanged();
}

void BackupController::setBackingUp(bool backingUp)
{
    if (m_backingUp == backingUp)
        return;
    m_backingUp = backingUp;
    Q_EMIT backingUpChanged();
}

void BackupController::setRestoring(bool restoring)
{
    if (m_restoring == restoring)
        return;
    m_restoring = restoring;
    Q_EMIT restoringChanged();
}

QVariant BackupController::qmlBackupProgress() const
{
    return QmlValues::workProgress(m_backupProgress);
}

} // namespace calipra

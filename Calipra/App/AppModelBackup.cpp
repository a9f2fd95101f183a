#include "Calipra/App/AppModel.h"

#include "Calipra/App/BackgroundJob.h"
#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/Prompter.h"
#include "CalipraKit/Backup/DatabaseHandover.h"
#include "CalipraKit/Backup/LibraryBackup.h"
#include "CalipraKit/Backup/LibraryFolders.h"
#include "CalipraKit/Backup/LibraryRestore.h"

namespace calipra {
namespace {

// Asks for the passphrase; a cancelled dialog and an empty passphrase both answer none.
void askPassphrase(Prompter& prompter, QObject* requester, Reply<QString> reply)
{
    prompter.passphrase(AppModel::tr("Encrypted backup"),
        AppModel::tr("Choose a passphrase. You'll need it to restore — it cannot be recovered."), requester,
        [reply = std::move(reply)](std::optional<QString> passphrase) {
            reply(passphrase && !passphrase->isEmpty() ? passphrase : std::nullopt);
        });
}

LibraryFolders foldersOf(const AppModel& model)
{
    return LibraryFolders{model.dataDirectory(), model.photoDirectory()};
}

// Backups are offered first; any other file may still be one.
QStringList backupNameFilters()
{
    return {QStringLiteral("*.clcrypt"), QStringLiteral("*")};
}

} // namespace

void AppModel::exportEncryptedBackup()
{
    if (!m_prompter || m_backingUp || m_restoring)
        return;
    askPassphrase(*m_prompter, this, [this](std::optional<QString> passphrase) {
        if (!passphrase) {
            Q_EMIT encryptedBackupFinished(false);
            return;
        }
        m_prompter->saveFile(tr("Save encrypted backup"), QStringLiteral("calipra-backup.clcrypt"), {}, this,
            [this, passphrase = *passphrase](std::optional<QString> destination) {
                if (destination && !m_backingUp && !m_restoring)
                    startBackup(*destination, passphrase);
                else
                    Q_EMIT encryptedBackupFinished(false);
            });
    });
}

void AppModel::startBackup(const QString& destination, const QString& passphrase)
{
    setBackingUp(true);
    runInBackground(
        m_workers.longRuns(), JobPriority::longRun, this,
        [folders = foldersOf(*this), destination, passphrase] {
            try {
                LibraryBackup::writeFile(folders, destination, passphrase);
                return true;
            } catch (const std::exception&) {
                return false;
            }
        },
        [this](bool saved) {
            setBackingUp(false);
            setAlert(saved ? tr("Encrypted backup saved.") : tr("Couldn't create encrypted backup."));
            Q_EMIT encryptedBackupFinished(saved);
        });
}

void AppModel::restoreEncryptedBackup()
{
    if (!m_prompter || m_backingUp || m_restoring)
        return;
    m_prompter->openFile(tr("Restore encrypted backup"), backupNameFilters(), this,
        [this](std::optional<QString> backupFile) {
            if (!backupFile) {
                Q_EMIT backupRestoreFinished(false);
                return;
            }
            askPassphrase(*m_prompter, this, [this, backupFile = *backupFile](std::optional<QString> passphrase) {
                if (passphrase && !m_backingUp && !m_restoring)
                    startRestore(backupFile, *passphrase);
                else
                    Q_EMIT backupRestoreFinished(false);
            });
        });
}

// The worker decrypts and checks the backup whole before it touches the database files, and a
// restore that fails after that puts the previous database back, so a failure never costs the
// current library. Meanwhile the model works on an in-memory store, which lets go of the files.
void AppModel::startRestore(const QString& backupFile, const QString& passphrase)
{
    setRestoring(true);
    m_store = LibraryStore(QStringLiteral(":memory:"));
    const QString databasePath = LibraryLayout::databasePath(m_dataDirectory);
    runInBackground(
        m_workers.longRuns(), JobPriority::longRun, this,
        [backupFile, passphrase, folders = foldersOf(*this), databasePath] {
            const DatabaseHandover handover{
                .close = [] {},
                // Only tried here; the model opens its own connection once back on its thread.
                .open = [&] { LibraryStore probe(databasePath); },
            };
            try {
                LibraryRestore::restore(backupFile, passphrase, folders, handover);
                return true;
            } catch (const std::exception&) {
                return false;
            }
        },
        [this, databasePath](bool restored) { finishRestore(restored, databasePath); });
}

void AppModel::finishRestore(bool restored, const QString& databasePath)
{
    // Restored or put back, the data folder holds the database to go on with.
    try {
        m_store = LibraryStore(databasePath);
    } catch (const std::exception&) {
        restored = false;
    }
    setRestoring(false);
    if (!restored) {
        setAlert(tr("Couldn't restore — wrong passphrase or corrupt file."));
        Q_EMIT backupRestoreFinished(false);
        return;
    }
    setSelectedPatientID(std::nullopt);
    setSelectedPatientIDs({});
    m_selectionAnchor.reset();
    clearImageCaches();
    // The restored library has clinics of its own; the one active before may not be among them.
    setUpClinics();
    reloadPatients();
    setAlert(tr("Backup restored."));
    Q_EMIT backupRestoreFinished(true);
}

void AppModel::setBackingUp(bool backingUp)
{
    if (m_backingUp == backingUp)
        return;
    m_backingUp = backingUp;
    Q_EMIT backingUpChanged();
}

void AppModel::setRestoring(bool restoring)
{
    if (m_restoring == restoring)
        return;
    m_restoring = restoring;
    Q_EMIT restoringChanged();
}

} // namespace calipra

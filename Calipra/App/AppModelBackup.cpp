#include "Calipra/App/AppModel.h"

#include "Calipra/App/BackupMessages.h"
#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/Prompter.h"
#include "CalipraKit/Backup/DatabaseHandover.h"
#include "CalipraKit/Backup/LibraryBackup.h"
#include "CalipraKit/Backup/LibraryFolders.h"
#include "CalipraKit/Backup/LibraryRestore.h"

namespace calipra {
namespace {

// None when the dialog was cancelled or left empty.
std::optional<QString> askPassphrase(Prompter& prompter)
{
    std::optional<QString> passphrase =
        prompter.passphrase(AppModel::tr("Encrypted backup"),
                            AppModel::tr("Choose a passphrase. You'll need it to restore — it cannot be recovered."));
    if (passphrase && passphrase->isEmpty())
        return std::nullopt;
    return passphrase;
}

LibraryFolders foldersOf(const AppModel& model)
{
    return LibraryFolders{model.dataDirectory(), model.photoDirectory()};
}

} // namespace

bool AppModel::exportEncryptedBackup()
{
    if (!m_prompter)
        return false;
    const std::optional<QString> passphrase = askPassphrase(*m_prompter);
    if (!passphrase)
        return false;
    const std::optional<QString> destination =
        m_prompter->saveFile(tr("Save encrypted backup"), QStringLiteral("calipra-backup.clcrypt"), {});
    if (!destination)
        return false;
    try {
        LibraryBackup::writeFile(foldersOf(*this), *destination, *passphrase);
    } catch (const std::exception&) {
        setAlert(tr("Couldn't create encrypted backup."));
        return false;
    }
    setAlert(tr("Encrypted backup saved."));
    return true;
}

// The backup is decrypted, checked and staged whole before the database is let go, and a restore
// that fails after that puts the previous library back, so a failure never costs the current one.
bool AppModel::restoreEncryptedBackup()
{
    if (!m_prompter)
        return false;
    const std::optional<QString> backupFile = m_prompter->openFile(tr("Restore encrypted backup"), {});
    if (!backupFile)
        return false;
    const std::optional<QString> passphrase = askPassphrase(*m_prompter);
    if (!passphrase)
        return false;
    const QString databasePath = LibraryLayout::databasePath(m_dataDirectory);
    const DatabaseHandover handover{
        // The in-memory store lets go of the database files until the restored ones open.
        .close = [&] { m_store = LibraryStore(QStringLiteral(":memory:")); },
        .open = [&] { m_store = LibraryStore(databasePath); },
    };
    RestoreReport report;
    try {
        report = LibraryRestore::restore(*backupFile, *passphrase, foldersOf(*this), handover);
    } catch (const std::exception& error) {
        setAlert(BackupMessages::restoreFailure(error));
        return false;
    }
    setSelectedPatientID(std::nullopt);
    setSelectedPatientIDs({});
    m_selectionAnchor.reset();
    clearImageCaches();
    // The restored library has clinics of its own; the one active before may not be among them.
    setUpClinics();
    reloadPatients();
    setAlert(BackupMessages::restored(report));
    return true;
}

} // namespace calipra

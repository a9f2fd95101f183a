#include "CalipraKit/Backup/PreparedRestore.h"

#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/LibraryBackup.h"
#include "CalipraKit/Backup/LibrarySwap.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <QFile>

namespace calipra {
namespace {

void reopenPrevious(const DatabaseHandover& database) noexcept
{
    try {
        database.open();
    } catch (...) {
        // The caller is left on whatever its open() fell back to; the error that matters is the first.
    }
}

void openRestored(const DatabaseHandover& database)
{
    try {
        database.open();
    } catch (const std::exception& error) {
        throw BackupError(BackupError::restoredDatabaseUnusable, QString::fromUtf8(error.what()));
    } catch (...) {
        throw BackupError(BackupError::restoredDatabaseUnusable);
    }
}

// The previous library is deleted once the restored one is in place, so the restored files and
// their new names must be on the disk first: a power cut must leave one library or the other.
void syncToDisk(const QString& folder)
{
    try {
        FileAccess::syncToDisk(folder);
    } catch (const std::exception& error) {
        throw BackupError(BackupError::cannotWrite, QString::fromUtf8(error.what()));
    }
}

} // namespace

PreparedRestore::PreparedRestore(RestoreWorkspace workspace, std::unique_ptr<BackupLock> lock)
    : m_workspace(std::move(workspace))
    , m_lock(std::move(lock))
{
    try {
        FileAccess::createPrivateFolder(m_workspace.staged.libraryFolder);
    } catch (const FileSystemError& error) {
        throw BackupError(BackupError::cannotWrite, QString::fromLocal8Bit(error.what()));
    }
    m_workspace.writeJournal(RestoreWorkspace::Step::staging);
}

PreparedRestore::~PreparedRestore()
{
    if (m_removeAtEnd)
        (void)m_workspace.remove();
}

void PreparedRestore::setStaged(const RestoreReport& report, const BackupSummary& summary)
{
    syncToDisk(m_workspace.staged.dataFolder);
    m_report = report;
    m_summary = summary;
}

QStringList PreparedRestore::keepLiveLibrary(const QString& destinationPath, const QString& passphrase,
                                             const BackupProgress& progress) const
{
    return LibraryBackup::writeKeptLibrary(*m_lock, m_workspace.live, destinationPath, passphrase, progress);
}

RestoreReport PreparedRestore::commit(const DatabaseHandover& database)
{
    database.close();
    LibrarySwap swap(m_workspace);
    try {
        m_workspace.writeJournal(RestoreWorkspace::Step::swapping);
        swap.rollForward();
        // The photo folder may be on a file system of its own; if not, its flush finds nothing left.
        syncToDisk(m_workspace.live.dataFolder);
        syncToDisk(m_workspace.live.libraryFolder);
        // From here the next start has nothing to complete: the restored library is whole.
        if (!QFile::remove(m_workspace.journalPath))
            throw BackupError(BackupError::cannotReplaceLibrary, m_workspace.journalPath);
        openRestored(database);
    } catch (...) {
        // A journal left standing completes the swap at the next start instead.
        if (!swap.undo() || (QFile::exists(m_workspace.journalPath) && !QFile::remove(m_workspace.journalPath)))
            m_removeAtEnd = false;
        reopenPrevious(database);
        throw;
    }
    return m_report;
}

} // namespace calipra

#pragma once

#include "CalipraKit/Backup/BackupLock.h"
#include "CalipraKit/Backup/BackupProgress.h"
#include "CalipraKit/Backup/BackupSummary.h"
#include "CalipraKit/Backup/DatabaseHandover.h"
#include "CalipraKit/Backup/RestoreReport.h"
#include "CalipraKit/Backup/RestoreWorkspace.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace calipra {

// A backup decrypted, checked and staged in the library's restore workspace, waiting to take the
// live library's place (LibraryRestore::prepare makes one). It holds the library's BackupLock for as
// long as it lives, so no other backup or restore runs meanwhile. Dropped without commit(), it
// removes its staged files and the library stays exactly as it was.
class PreparedRestore {
public:
    // Starts an empty staging under the lock. Throws BackupError::cannotWrite.
    PreparedRestore(RestoreWorkspace workspace, std::unique_ptr<BackupLock> lock);
    PreparedRestore(const PreparedRestore&) = delete;
    PreparedRestore& operator=(const PreparedRestore&) = delete;
    ~PreparedRestore();

    [[nodiscard]] const RestoreWorkspace& workspace() const { return m_workspace; }
    [[nodiscard]] const BackupSummary& summary() const { return m_summary; }
    void setStaged(const RestoreReport& report, const BackupSummary& summary);

    // Writes an encrypted backup of the live library, as it is before the restore, to the file, and
    // returns the photos its database names that were gone (LibraryBackup::writeKeptLibrary). Throws
    // as LibraryBackup::writeFile does; the restore stays prepared.
    [[nodiscard]] QStringList keepLiveLibrary(const QString& destinationPath, const QString& passphrase,
                                              const BackupProgress& progress = {}) const;

    // Lets go of the database (database.close(), whose exception passes through), puts the staged
    // files in place by renames, journalled so that an interruption is completed at the next start,
    // and opens the restored database (database.open()). When a rename fails
    // (BackupError::cannotReplaceLibrary) or the database does not open
    // (BackupError::restoredDatabaseUnusable), the previous files are put back and open() is called
    // once more for them, its failure then ignored. Once only.
    RestoreReport commit(const DatabaseHandover& database);

private:
    RestoreWorkspace m_workspace;
    std::unique_ptr<BackupLock> m_lock;
    RestoreReport m_report;
    BackupSummary m_summary;
    bool m_removeAtEnd = true;
};

} // namespace calipra

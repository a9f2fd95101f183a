#include "CalipraKit/Backup/LibraryRestore.h"

#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/DecryptedBackup.h"
#include "CalipraKit/Backup/PreviousDatabase.h"

#include <optional>

namespace calipra::LibraryRestore {
namespace {

void reopenPrevious(const DatabaseHandover& database) noexcept
{
    try {
        database.open();
    } catch (...) {
        // The caller is left on whatever its open() fell back to; the error that matters is the first.
    }
}

} // namespace

RestoreReport restore(const QString& backupPath, const QString& passphrase, const LibraryFolders& folders,
                      const DatabaseHandover& database)
{
    DecryptedBackup backup = DecryptedBackup::open(backupPath, passphrase, folders.dataFolder);
    database.close();
    std::optional<PreviousDatabase> previous;
    try {
        previous.emplace(PreviousDatabase::setAside(folders.dataFolder));
        RestoreReport report = backup.extract(folders);
        try {
            database.open();
        } catch (const std::exception& error) {
            throw BackupError(BackupError::restoredDatabaseUnusable, QString::fromUtf8(error.what()));
        } catch (...) {
            throw BackupError(BackupError::restoredDatabaseUnusable);
        }
        previous->discard();
        return report;
    } catch (...) {
        if (previous)
            previous->putBack();
        reopenPrevious(database);
        throw;
    }
}

} // namespace calipra::LibraryRestore

#pragma once

#include "CalipraKit/Backup/DatabaseHandover.h"
#include "CalipraKit/Backup/LibraryFolders.h"
#include "CalipraKit/Backup/RestoreReport.h"

#include <QString>

namespace calipra::LibraryRestore {

// Replaces the library's database by the backup's and writes the backup's photos into the library
// folder (photos not in the backup stay). In this order:
//  1. The backup is decrypted into the data folder and checked whole (DecryptedBackup::open).
//     Throws LibraryCryptoError or BackupError; nothing has changed and the database stayed open.
//  2. database.close(); its exception passes through, nothing has changed.
//  3. The current database files are set aside, the members are written, database.open() opens the
//     restored database. If any of this fails the previous database files are put back, open() is
//     called once more for them (its failure then ignored) and a BackupError is thrown, usually
//     cannotSetAsideDatabase, cannotCreateLibraryFolder or restoredDatabaseUnusable.
// On success the set-aside files are deleted.
RestoreReport restore(const QString& backupPath, const QString& passphrase, const LibraryFolders& folders,
                      const DatabaseHandover& database);

} // namespace calipra::LibraryRestore

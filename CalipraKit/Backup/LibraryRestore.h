#pragma once

#include "CalipraKit/Backup/BackupProgress.h"
#include "CalipraKit/Backup/DatabaseHandover.h"
#include "CalipraKit/Backup/LibraryFolders.h"
#include "CalipraKit/Backup/RestoreReport.h"

#include <QString>

namespace calipra::LibraryRestore {

// Replaces the library's database by the backup's and puts the backup's photos into the library
// folder (photos not in the backup stay). No decrypted archive ever reaches the disk. In this order:
//  1. The backup, a regular file, is decrypted and checked whole, writing nothing: every member
//     must name a file of the library and hold Base64, since none is ever left out. Throws
//     LibraryCryptoError, or BackupError (linkedFolder when the library folder or the workspace
//     is a symbolic link, cannotReadBackup, notAnArchive, unrestorableMember, noDatabase).
//  2. Under the library's BackupLock (else BackupError::libraryBusy), an interrupted restore is
//     settled and the backup is decrypted again into a staging folder in the data folder; its
//     database must be intact. Throws BackupError (notEnoughSpace, cannotWrite, noDatabase,
//     databaseUnusable, cannotCreateLibraryFolder, unrestorableMember when a member's live file is
//     a folder) or LibraryCryptoError if the file changed.
//  3. database.close(); its exception passes through.
//  4. The staged files take the live ones' places by renames, journalled so that an interruption is
//     completed at the next start (RestoreRecovery); database.open() opens the restored database.
//     When a rename fails (BackupError::cannotReplaceLibrary) or the database does not open
//     (BackupError::restoredDatabaseUnusable), the previous files are put back and open() is called
//     once more for them, its failure then ignored.
// Until step 4 the live library is never written; whatever way the restore ends, its work files go.
// `progress` follows steps 1 and 2, which read the backup once each.
RestoreReport restore(const QString& backupPath, const QString& passphrase, const LibraryFolders& folders,
                      const DatabaseHandover& database, const BackupProgress& progress = {});

} // namespace calipra::LibraryRestore

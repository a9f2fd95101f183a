#pragma once

#include "CalipraKit/Backup/BackupProgress.h"
#include "CalipraKit/Backup/DatabaseHandover.h"
#include "CalipraKit/Backup/LibraryFolders.h"
#include "CalipraKit/Backup/PreparedRestore.h"
#include "CalipraKit/Backup/RestoreReport.h"

#include <QString>

#include <memory>

namespace calipra::LibraryRestore {

// Readies the restore of a backup that replaces the library's database by the backup's and puts the
// backup's photos into the library folder (photos not in the backup stay). No decrypted archive ever
// reaches the disk, and the live library is not written. In this order:
//  1. The backup, a regular file, is decrypted and checked whole, writing nothing: every member
//     must name a file of the library and hold Base64 (or be the text saying when the backup was
//     made), since none is ever left out. Throws LibraryCryptoError, or BackupError (linkedFolder
//     when the library folder or the workspace is a symbolic link, cannotReadBackup, notAnArchive,
//     unrestorableMember, noDatabase).
//  2. Under the library's BackupLock (else BackupError::libraryBusy), an interrupted restore is
//     settled and the backup is decrypted again into a staging folder in the data folder; its
//     database must be intact. Throws BackupError (notEnoughSpace, cannotWrite, noDatabase,
//     databaseUnusable, cannotCreateLibraryFolder, unrestorableMember when a member's live file is
//     a folder) or LibraryCryptoError if the file changed.
// `progress` follows both steps, which read the backup once each.
std::unique_ptr<PreparedRestore> prepare(const QString& backupPath, const QString& passphrase,
                                         const LibraryFolders& folders, const BackupProgress& progress = {});

// prepare() and PreparedRestore::commit() at once. Whatever way the restore ends, its work files go.
RestoreReport restore(const QString& backupPath, const QString& passphrase, const LibraryFolders& folders,
                      const DatabaseHandover& database, const BackupProgress& progress = {});

} // namespace calipra::LibraryRestore

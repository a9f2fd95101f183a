#pragma once

#include "CalipraKit/Backup/BackupProgress.h"
#include "CalipraKit/Backup/LibraryFolders.h"

#include <QIODevice>
#include <QString>

namespace calipra {
class BackupLock;
}

namespace calipra::LibraryBackup {

// Writes the encrypted backup of the library to `output`: the container around a JSON object with
// ArchiveKeys::creationKey() saying when, "lib/" + name for every file directly in the library folder
// (hidden ones included, earlier backups ending in ".clcrypt" and sub-folders left out) and
// "db/calipra.sqlite" holding a verified
// snapshot of the database, when there is one, taken through SQLite so that writers elsewhere
// cannot tear it. Files that cannot be opened are left out. The files are streamed, so memory use
// does not grow with the library. Holds the library's BackupLock throughout.
// Throws BackupError (libraryBusy, libraryDatabaseUnusable, cannotWrite, cannotReadLibraryFile) or
// LibraryCryptoError::corrupt. `progress` hears of every file written.
void write(const LibraryFolders& folders, QIODevice& output, const QString& passphrase,
           const BackupProgress& progress = {});

// The same into a file that appears under `destinationPath`, replacing any earlier file there, only
// once it is complete, readable by its owner only; on failure the destination is left as it was.
void writeFile(const LibraryFolders& folders, const QString& destinationPath, const QString& passphrase,
               const BackupProgress& progress = {});

// The same for a caller that holds the library's BackupLock already: a restore keeping the library it
// is about to replace.
void writeFile(const BackupLock& held, const LibraryFolders& folders, const QString& destinationPath,
               const QString& passphrase, const BackupProgress& progress = {});

} // namespace calipra::LibraryBackup

#pragma once

#include "CalipraKit/Backup/BackupProgress.h"
#include "CalipraKit/Backup/LibraryFolders.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace calipra {
class BackupLock;
}

namespace calipra::LibraryBackup {

// Writes the encrypted backup of the library to `output`: the container around a JSON object with
// ArchiveKeys::creationKey() saying when, "lib/" + name for every file directly in the library
// folder (hidden ones included, earlier backups ending in ".clcrypt" and sub-folders left out) and
// "db/calipra.sqlite" holding a verified snapshot of the database, when there is one, taken through
// SQLite so that writers elsewhere cannot tear it. Every photo the snapshot names is in the backup,
// however other processes replace photos meanwhile: the snapshot is taken after the folder is read,
// and again while a photo it names went away. The files are streamed, so memory use does not grow with the library.
// Holds the library's BackupLock throughout.
// Throws BackupError (libraryBusy, libraryDatabaseUnusable, cannotWrite, cannotReadLibraryFile
// naming a file that cannot be read or the photos the database names that are not there) or
// LibraryCryptoError::corrupt. `progress` hears of every file written.
void write(const LibraryFolders& folders, QIODevice& output, const QString& passphrase,
           const BackupProgress& progress = {});

// The same into a file that appears under `destinationPath`, replacing any earlier file there, only
// once it is complete, readable by its owner only; on failure the destination is left as it was.
// A destination that cannot be written throws FileSystemError with the system's reason.
void writeFile(const LibraryFolders& folders, const QString& destinationPath, const QString& passphrase,
               const BackupProgress& progress = {});

// writeFile() for a restore keeping the library it is about to replace, under the BackupLock it holds
// already. Photos the database names that are gone for good are left out instead of failing it: the
// kept library loses nothing by files it no longer had, and a damaged library can still be restored
// over. Returns their names.
[[nodiscard]] QStringList writeKeptLibrary(const BackupLock& held, const LibraryFolders& folders,
                                           const QString& destinationPath, const QString& passphrase,
                                           const BackupProgress& progress = {});

} // namespace calipra::LibraryBackup

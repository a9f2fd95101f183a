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

// Writes the encrypted backup of the library to `output`: an age v1 file for the passphrase (scrypt)
// around a pax tar stream laid out as the data folder is (TarMemberNames): manifest.json first
// (BackupManifest: when, the counts, the SHA-256 of every other member), then "calipra.sqlite", a
// verified snapshot of the database taken through SQLite so that writers elsewhere cannot tear it,
// when there is one; every file directly in the library folder under "Library/" (hidden ones
// included, earlier backups ending in ".clcrypt" and sub-folders left out), the clinic logos and the
// preferences file (LibraryFolders::settingsFile) under "Preferences/". Every photo the snapshot names
// is in the backup, however other processes replace photos meanwhile: the snapshot is taken after
// the folder is read, and again while a photo it names went away. The files are streamed, so memory
// use does not grow with the library. Holds the library's BackupLock throughout.
// Throws BackupError (libraryBusy, libraryDatabaseUnusable, cannotWrite, cannotReadLibraryFile
// naming a file that cannot be read or the photos the database names that are not there) or
// LibraryCryptoError::corrupt. `progress` hears of every file read and written.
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

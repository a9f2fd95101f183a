#pragma once

#include <QSet>
#include <QString>

namespace calipra::LibraryDatabaseFile {

// Copies the database at `livePath` into `snapshotPath` through SQLite's online backup, so that
// the copy is one consistent state however other connections write meanwhile, then verifies it.
// Throws BackupError::libraryDatabaseUnusable.
void snapshot(const QString& livePath, const QString& snapshotPath);

// Checks that the file is an intact SQLite database (PRAGMA integrity_check) holding the library's
// tables, and folds any write-ahead log into it so that it stands alone. Throws
// BackupError::databaseUnusable.
void verify(const QString& path);

// The patients of a verified database, those in the trash included. Throws
// BackupError::databaseUnusable.
[[nodiscard]] int patientCount(const QString& path);

// The file names of the photos that the database's series name, trashed patients' included; a
// photo list that cannot be read names none, as the store reads it. Throws
// BackupError::libraryDatabaseUnusable.
[[nodiscard]] QSet<QString> photoNames(const QString& path);

} // namespace calipra::LibraryDatabaseFile

#pragma once

#include "CalipraKit/Backup/BackupError.h"

#include <QString>

#include <optional>

namespace calipra::ArchiveKeys {

// "lib/" + the name of a file of the library folder.
[[nodiscard]] QString libraryKey(const QString& fileName);
// "db/" + the name of a database file of the data folder.
[[nodiscard]] QString databaseKey(const QString& fileName);
// When the backup was made, as ISO 8601 UTC text rather than Base64: no file is restored from it,
// and earlier readers, finding no Base64 there, passed it over.
[[nodiscard]] QString creationKey();

// Whether the name can only mean a file directly in its folder: not empty, not "." or "..", no
// "/" and no NUL (which a file name cannot hold, so the name would be cut short).
[[nodiscard]] bool isPlainFileName(const QString& name);

// Where a member of an archive is restored to.
struct Place {
    enum class Folder { data, library };
    Folder folder;
    QString fileName;

    bool operator==(const Place&) const = default;
};

// The place of the member `key`: "db/" + the database or its write-ahead log into the data folder,
// "lib/" + a file name, or a bare file name (as earlier backups wrote), into the library folder.
// None for a member restored nowhere on purpose: creationKey(), which describes the backup, and the
// database's shared-memory file, which SQLite rebuilds and which must not meet a restored log.
// Throws BackupError::unrestorableMember for any other key, so that no member is ever left out in
// silence.
[[nodiscard]] std::optional<Place> placeOf(const QString& key);

// The refusal of the member `key`, naming it with its control characters written as \u escapes.
[[nodiscard]] BackupError unrestorableMember(const QString& key);

} // namespace calipra::ArchiveKeys

#pragma once

#include "CalipraKit/Backup/LibraryFolders.h"

#include <QString>

#include <optional>

namespace calipra::ArchiveKeys {

// "lib/" + the name of a file of the library folder.
[[nodiscard]] QString libraryKey(const QString& fileName);
// "db/" + the name of a database file of the data folder.
[[nodiscard]] QString databaseKey(const QString& fileName);
// When the backup was made, as ISO 8601 UTC text rather than Base64: no file is restored from it,
// and earlier readers, finding no Base64 there, pass it over.
[[nodiscard]] QString creationKey();
// Whether the member describes the backup instead of holding a file.
[[nodiscard]] bool isAboutTheBackup(const QString& key);

// Where a member is restored: "db/" keys into the data folder, "lib/" keys and any other key into
// the library folder. The path is standardised ("." and ".." resolved); none when it leaves the data
// folder, so no member can ever be written outside it.
[[nodiscard]] std::optional<QString> targetPath(const QString& key, const LibraryFolders& folders);

} // namespace calipra::ArchiveKeys

#pragma once

#include "CalipraKit/Backup/LibraryFolders.h"

#include <QString>

#include <optional>

namespace calipra::ArchiveKeys {

// "lib/" + the name of a file of the library folder.
[[nodiscard]] QString libraryKey(const QString& fileName);
// "db/" + the name of a database file of the data folder.
[[nodiscard]] QString databaseKey(const QString& fileName);

// Where a member is restored: "db/" keys into the data folder, "lib/" keys and any other key into
// the library folder. The path is standardised ("." and ".." resolved); none when it leaves the data
// folder, so no member can ever be written outside it.
[[nodiscard]] std::optional<QString> targetPath(const QString& key, const LibraryFolders& folders);

} // namespace calipra::ArchiveKeys

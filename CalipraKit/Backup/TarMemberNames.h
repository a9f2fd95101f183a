#pragma once

#include "CalipraKit/Backup/ArchiveKeys.h"

#include <QString>

#include <optional>

namespace calipra::TarMemberNames {

// The names inside a backup's tar stream, laid out as the data folder is, so that extracting it
// with `tar -x` gives a library.

// What the backup holds, written first.
[[nodiscard]] QString manifest();
// The database snapshot.
[[nodiscard]] QString database();
// "Library/" + the name of a photo.
[[nodiscard]] QString photo(const QString& fileName);
// The preferences file, under a folder of its own whatever it was called.
[[nodiscard]] QString preferences();

// Whether a file of the data folder is a clinic's logo: "clinic_logo" … ".png".
[[nodiscard]] bool isLogoFileName(const QString& fileName);

// The name without the "./" that a tar made by `tar -c .` puts in front.
[[nodiscard]] QString normalised(const QString& path);

// Whether a folder entry (normalised) is one the layout has: the top, "Library", "Preferences".
[[nodiscard]] bool isLayoutFolder(const QString& path);

// Where a file member (normalised) is restored to: the database and the logos into the data folder,
// a photo into the library folder; none for the manifest and the preferences, which a restore
// leaves as they are. Throws BackupError::unrestorableMember for any other name, so that no
// member is ever left out in silence.
[[nodiscard]] std::optional<ArchiveKeys::Place> placeOf(const QString& path);

} // namespace calipra::TarMemberNames

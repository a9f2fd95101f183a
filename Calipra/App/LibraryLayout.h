#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace calipra::LibraryLayout {

// "Calipra" in the user's data location, or in the temporary folder when there is none.
[[nodiscard]] QString defaultDataDirectory();
[[nodiscard]] QString databasePath(const QString& dataDirectory);
// The features of the filed photos that auto-sort learns from, beside the database.
[[nodiscard]] QString filedPhotoFeaturesPath(const QString& dataDirectory);
// The photo folder.
[[nodiscard]] QString photoDirectory(const QString& dataDirectory);
// Where the files of changes that can still be undone wait, outside the photo folder so that
// backups and checks never take them for photos of the library.
[[nodiscard]] QString undoDirectory(const QString& dataDirectory);
[[nodiscard]] QString clinicLogoPath(const QString& dataDirectory, const QUuid& clinicID);
// The one logo of a library from before clinics existed.
[[nodiscard]] QString legacyClinicLogoPath(const QString& dataDirectory);
// Where a restore keeps the library it replaces: beside the data folder, named after it and the
// time, e.g. "Calipra before restore 2027-01-04 1812.clcrypt", numbered when that name is taken.
[[nodiscard]] QString keptBeforeRestorePath(const QString& dataDirectory, const QDateTime& when);
// The stored photo's file; none for a name that is not a plain file name, so that a record
// read from a foreign database can never point outside the photo folder.
[[nodiscard]] std::optional<QString> photoPath(const QString& photoDirectory, const QString& fileRef);

} // namespace calipra::LibraryLayout

#pragma once

#include "CalipraKit/Store/LibraryStore.h"

#include <QString>
#include <QStringList>

// The last step of deleting a patient or a stage: the photo files its records named, which the
// store noted when the records went.
namespace calipra::DeletedPhotoFiles {

// Deletes the noted files that no record refers to again, and forgets every noted file it is done
// with. Returns the names of the files it deleted. Throws StoreError when the records cannot be
// read or written, FileSystemError for a file that cannot be deleted (that file and the ones after
// it stay noted for the next time).
QStringList finish(LibraryStore& store, const QString& photoDirectory);

} // namespace calipra::DeletedPhotoFiles

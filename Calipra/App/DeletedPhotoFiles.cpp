/*
 * Walks the names the store noted, deletes those files whose name gives a path, that no record
 * uses and that exist, then has the store forget the handled names in one call.
 */
#include "Calipra/App/DeletedPhotoFiles.h"

#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/PhotoFilesInUse.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <QFile>

namespace calipra::DeletedPhotoFiles {

QStringList finish(LibraryStore& store, const QString& photoDirectory)
{
    const QStringList noted = store.deletedPhotoFiles();
    if (noted.isEmpty())
        return {};
    const PhotoFilesInUse inUse(store);
    QStringList done;
    QStringList deleted;
    const auto forgetDone = [&] { store.forgetDeletedPhotoFiles(done); };
    for (const QString& fileRef : noted) {
        const std::optional<QString> path = LibraryLayout::photoPath(photoDirectory, fileRef);
        if (path && !inUse.contains(fileRef) && QFile::exists(*path)) {
            QFile file(*path);
            if (!file.remove()) {
                // The throw skips the call at the end, so the names handled so far are forgotten
                // here; this one is not yet among them.
                forgetDone();
                throw FileSystemError(*path, file.errorString());
            }
            deleted.append(fileRef);
        }
        // Names without a path, in use again or already gone count as done too.
        done.append(fileRef);
    }
    forgetDone();
    return deleted;
}

} // namespace calipra::DeletedPhotoFiles

#include "Calipra/App/DeletedPhotoFiles.h"

#include "Calipra/App/LibraryLayout.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <QFile>
#include <QSet>

namespace calipra::DeletedPhotoFiles {

QStringList finish(LibraryStore& store, const QString& photoDirectory)
{
    const QStringList noted = store.deletedPhotoFiles();
    if (noted.isEmpty())
        return {};
    QSet<QString> referenced;
    for (const Series& series : store.allSeries()) {
        for (const PhotoRecord& photo : series.photos)
            referenced.insert(photo.fileRef);
    }
    QStringList done;
    QStringList deleted;
    const auto forgetDone = [&] { store.forgetDeletedPhotoFiles(done); };
    for (const QString& fileRef : noted) {
        const std::optional<QString> path = LibraryLayout::photoPath(photoDirectory, fileRef);
        if (path && !referenced.contains(fileRef) && QFile::exists(*path)) {
            QFile file(*path);
            if (!file.remove()) {
                forgetDone();
                throw FileSystemError(*path, file.errorString());
            }
            deleted.append(fileRef);
        }
        done.append(fileRef);
    }
    forgetDone();
    return deleted;
}

} // namespace calipra::DeletedPhotoFiles

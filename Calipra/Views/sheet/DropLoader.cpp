/*
 * Sorts a drop's local URLs into folders and images, and turns to the drop's raw image data only
 * when no URL was local. That data is written to a new file, which is listed both as an image and
 * as written, so callers import it like any other image and still know what to delete. The slot
 * variant runs the same sorting, then clears the folders.
 */
#include "Calipra/Views/sheet/DropLoader.h"

#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUuid>

#include <optional>

namespace calipra::DropLoader {
namespace {

// The first format that names a known image type and carries data, written to a new file.
std::optional<QUrl> writeImageData(const QMimeData& data, const QString& temporaryDirectory)
{
    const QMimeDatabase types;
    for (const QString& format : data.formats()) {
        const QMimeType type = types.mimeTypeForName(format);
        if (!type.isValid() || !type.name().startsWith(QLatin1String("image/")))
            continue;
        const QByteArray bytes = data.data(format);
        if (bytes.isEmpty())
            return std::nullopt;
        // A format of image/png, for example, ends up as a UUID followed by ".png".
        const QString suffix = type.preferredSuffix().isEmpty() ? QStringLiteral("jpg") : type.preferredSuffix();
        const QString path
            = QDir(temporaryDirectory)
                  .filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('.') + suffix);
        try {
            // A dropped photo is a patient's, however briefly it stays.
            FileAccess::writeAtomically(path, bytes);
        } catch (const FileSystemError&) {
            // After a failed write the drop holds neither folders nor images, which the sheet
            // answers with its alert.
            return std::nullopt;
        }
        return QUrl::fromLocalFile(path);
    }
    return std::nullopt;
}

} // namespace

Dropped classify(const QMimeData& data, const QString& temporaryDirectory)
{
    Dropped dropped;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        // A path that does not exist is no directory either, so it counts as an image.
        if (QFileInfo(url.toLocalFile()).isDir())
            dropped.folders.append(url);
        else
            dropped.images.append(url);
    }
    // A picture dragged from a web page may carry only a remote URL; both lists are then still
    // empty and its data is used.
    if (dropped.folders.isEmpty() && dropped.images.isEmpty()) {
        if (const std::optional<QUrl> written = writeImageData(data, temporaryDirectory)) {
            dropped.images.append(*written);
            dropped.writtenFiles.append(*written);
        }
    }
    return dropped;
}

Dropped urls(const QMimeData& data, const QString& temporaryDirectory)
{
    Dropped dropped = classify(data, temporaryDirectory);
    // A drop of folders alone ends up empty, since finding a folder already ruled out the image
    // data.
    dropped.folders.clear();
    return dropped;
}

int itemCount(const QMimeData& data)
{
    // Remote URLs count too: two web links give 2, though classify keeps neither.
    if (data.hasUrls())
        return static_cast<int>(data.urls().size());
    return data.formats().isEmpty() ? 0 : 1;
}

} // namespace calipra::DropLoader

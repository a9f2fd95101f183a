#pragma once

#include <QDir>
#include <QList>
#include <QUrl>

class QMimeData;

// What a drop of files, folders or image data resolves to. Every local file URL is one dropped
// item: a folder when the file system says it is a directory, else an image. Image data that
// comes without a local file (a picture dragged out of another application) is written to a new
// file named by a fresh UUID and the type's extension, "jpg" when the type has none. Anything
// else is skipped. Qt hands a drop over whole on the main thread, so this resolves at once.
namespace calipra::DropLoader {

struct Dropped {
    QList<QUrl> folders;
    QList<QUrl> images;
    // The files written for image data; they are the dropper's to remove once imported.
    QList<QUrl> writtenFiles;

    bool operator==(const Dropped&) const = default;
};

[[nodiscard]] Dropped classify(const QMimeData& data, const QString& temporaryDirectory = QDir::tempPath());
// The same resolution with the folders left out: what a drop on one slot can use.
[[nodiscard]] Dropped urls(const QMimeData& data, const QString& temporaryDirectory = QDir::tempPath());
// How many items the drop carried: one per URL, or one for a payload without URLs.
[[nodiscard]] int itemCount(const QMimeData& data);

} // namespace calipra::DropLoader

/*
 * Turns a folder tree into an import plan through a listing function the caller passes in, so the
 * planning itself does not depend on the disk. The root is listed once and each of its sub-folders
 * once, and both kinds of listing go through the same filter and sort. The order of the plan comes
 * from the sorting here, since diskChildren asks the file system for none.
 */
#include "CalipraKit/BulkImport/BulkImportPlanner.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace calipra::BulkImportPlanner {
namespace {

QString lastPathComponent(const QString& path)
{
    // Cleaning drops a trailing slash; without that, "photos/P1/" would give an empty file name
    // instead of "P1".
    const QString cleaned = QDir::cleanPath(path);
    const QString name = QFileInfo(cleaned).fileName();
    // The file-system root has no name of its own.
    return name.isEmpty() ? cleaned : name;
}

// Stable, by the UTF-8 bytes of each name: code-point order, independent of the locale.
QList<DirectoryEntry> sortedByName(const QList<DirectoryEntry>& entries)
{
    // Each key is built once here, not anew in every comparison of the sort.
    QList<std::pair<QByteArray, DirectoryEntry>> keyed;
    keyed.reserve(entries.size());
    for (const DirectoryEntry& entry : entries)
        keyed.append({lastPathComponent(entry.path).toUtf8(), entry});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    QList<DirectoryEntry> sorted;
    sorted.reserve(keyed.size());
    for (auto& [name, entry] : keyed)
        sorted.append(std::move(entry));
    return sorted;
}

QStringList sortedImages(const QList<DirectoryEntry>& entries, const QSet<QString>& imageExtensions)
{
    QList<DirectoryEntry> images;
    for (const DirectoryEntry& entry : entries) {
        // The suffix is what follows the last dot: "scan.old.JPG" gives "jpg". The given set
        // therefore has to be in lower case. A folder called "x.jpg" is no image.
        if (!entry.isDirectory && imageExtensions.contains(QFileInfo(entry.path).suffix().toLower()))
            images.append(entry);
    }
    QStringList paths;
    paths.reserve(images.size());
    for (const DirectoryEntry& image : sortedByName(images))
        paths.append(image.path);
    return paths;
}

} // namespace

const QSet<QString>& imageExtensions()
{
    static const QSet<QString> extensions{"jpg", "jpeg", "png", "heic", "heif", "tif", "tiff", "webp", "dcm"};
    return extensions;
}

QList<DirectoryEntry> diskChildren(const QString& folder)
{
    // An empty path would list the working directory.
    if (folder.isEmpty())
        return {};
    // Without QDir::Hidden the listing leaves out hidden entries; broken links are left out too.
    const QFileInfoList infos = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
    QList<DirectoryEntry> entries;
    entries.reserve(infos.size());
    for (const QFileInfo& info : infos)
        entries.append(DirectoryEntry{info.filePath(), info.isDir()});
    return entries;
}

BulkImportPlan plan(const QString& root, const ChildrenFunction& children, const QSet<QString>& imageExtensions)
{
    const QList<DirectoryEntry> entries = children(root);
    BulkImportPlan result;
    QList<DirectoryEntry> folders;
    for (const DirectoryEntry& entry : entries) {
        if (entry.isDirectory)
            folders.append(entry);
    }
    for (const DirectoryEntry& folder : sortedByName(folders)) {
        const QStringList images = sortedImages(children(folder.path), imageExtensions);
        if (!images.isEmpty())
            result.groups.append({lastPathComponent(folder.path), images});
    }
    // Reuses the first listing of the root. A sub-folder with the root's own name keeps its
    // separate group, so two groups can carry the same code.
    const QStringList looseImages = sortedImages(entries, imageExtensions);
    if (!looseImages.isEmpty())
        result.groups.append({lastPathComponent(root), looseImages});
    return result;
}

} // namespace calipra::BulkImportPlanner

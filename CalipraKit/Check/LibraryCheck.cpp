/*
 * Compares the photo records in the store with the files in the photo folder, and mends what
 * differs. run changes nothing and sorts its findings into a Report; moveOrphans, salvageDamaged
 * and removeMissing each act on one kind of finding, handed to them by the caller. The findings
 * carry copies of the series as they were when run read them.
 */
#include "CalipraKit/Check/LibraryCheck.h"

#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"
#include "CalipraKit/Records/PhotoListSalvage.h"
#include "CalipraKit/Records/Uuid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <utility>

namespace calipra::LibraryCheck {

QStringList orphans(const QStringList& files, const QSet<QString>& referenced)
{
    QStringList found;
    for (const QString& file : files) {
        if (!referenced.contains(file))
            found.append(file);
    }
    // QString compares by character code, so "Z.jpg" sorts before "a.jpg".
    std::sort(found.begin(), found.end());
    return found;
}

Report run(const LibraryStore& store, const QString& photoDirectory)
{
    Report report;
    report.integrity = store.integrityCheck();
    const QDir folder(photoDirectory);
    QSet<QString> referenced;
    QList<QByteArray> damagedLists;
    for (const Series& series : store.allSeries()) {
        if (series.photoListDamaged) {
            report.damaged.append(series);
            // The raw text is kept for later, since files it mentions must not pass for orphans.
            damagedLists.append(store.storedPhotoList(series.id));
        }
        for (const PhotoRecord& photo : series.photos) {
            referenced.insert(photo.fileRef);
            // A link to an existing file counts as present; a folder of that name does not.
            if (!QFileInfo(folder.filePath(photo.fileRef)).isFile())
                report.missing.append(MissingFile{series, photo});
        }
    }
    // Hidden files too: a write cut short leaves its temporary file under a hidden-looking name.
    QStringList unreferenced = orphans(folder.entryList(QDir::Files | QDir::Hidden | QDir::System), referenced);
    // Done before the split below, so a file that a damaged list may name is reported neither as
    // an orphan nor as a deleted leftover, and stays in place for a salvage.
    unreferenced.removeIf([&](const QString& name) { return PhotoListSalvage::mayReferTo(damagedLists, name); });
    const QStringList deleted = store.deletedPhotoFiles();
    for (const QString& name : unreferenced)
        (deleted.contains(name) ? report.deletedLeftovers : report.orphans).append(name);
    return report;
}

QString orphanFolder(const QString& dataDirectory, const QDateTime& when)
{
    // absolutePath drops a trailing slash, which would otherwise leave fileName() empty and the
    // new folder without the data folder's name.
    const QFileInfo data(QDir(dataDirectory).absolutePath());
    return data.dir().filePath(data.fileName() + QStringLiteral(" orphans ")
                               + when.toString(QStringLiteral("yyyy-MM-dd HHmmss")));
}

QStringList moveOrphans(const QString& photoDirectory, const QStringList& orphans, const QString& folder)
{
    // With nothing to move, no empty folder is left behind.
    if (!orphans.isEmpty())
        FileAccess::createPrivateFolder(folder);
    QStringList moved;
    for (const QString& name : orphans) {
        QFile file(QDir(photoDirectory).filePath(name));
        // QFile::rename refuses a target that already exists, so a file in the orphan folder is
        // not overwritten.
        if (!file.rename(QDir(folder).filePath(name)))
            throw FileSystemError(file.fileName(), file.errorString());
        moved.append(name);
    }
    return moved;
}

QString damagedListFile(const QString& dataDirectory, const Series& series, const QDateTime& when)
{
    // The series' id keeps apart the files of two damaged lists found at the same moment.
    return QDir(dataDirectory)
        .filePath(QStringLiteral("damaged photo list %1 %2.json")
                      .arg(uuidText(series.id), when.toString(QStringLiteral("yyyy-MM-dd HHmmss"))));
}

Salvage salvageDamaged(LibraryStore& store, const Series& series, const QString& dataDirectory, const QDateTime& when)
{
    const QByteArray damaged = store.storedPhotoList(series.id);
    const QList<PhotoRecord> salvaged = PhotoListSalvage::readableRecords(damaged);
    const QString keptIn = damagedListFile(dataDirectory, series, when);
    // The text must be on disk first, because replacing the list drops whatever could not be read
    // from it.
    FileAccess::writeAtomically(keptIn, damaged);
    store.replaceDamagedPhotoList(series.id, damaged, salvaged);
    // Works on a copy, so the caller's series still says damaged. When no record was readable, the
    // list becomes empty and the count is 0.
    Series repaired = series;
    repaired.photos = salvaged;
    repaired.photoListDamaged = false;
    return Salvage{repaired, static_cast<int>(salvaged.size()), keptIn};
}

void removeMissing(LibraryStore& store, const QList<MissingFile>& missing)
{
    // Each entry carries its own full copy of the series. If three photos of one series are
    // missing, they must be removed from a single copy; saving the three copies in turn would
    // bring back records removed before.
    QHash<QUuid, Series> changed;
    for (const MissingFile& entry : missing) {
        if (!changed.contains(entry.series.id))
            changed.insert(entry.series.id, entry.series);
        changed[entry.series.id].removePhoto(entry.photo.id);
    }
    // Each series is saved once, in no fixed order. If a save throws, the series saved before it
    // stay changed.
    for (const Series& series : std::as_const(changed))
        store.save(series);
}

} // namespace calipra::LibraryCheck

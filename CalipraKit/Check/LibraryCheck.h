#pragma once

#include "CalipraKit/Records/Series.h"
#include "CalipraKit/Store/LibraryStore.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Whether the database and the photo folder agree: what `calipra-cli check` reports and mends.
namespace calipra::LibraryCheck {

// A photo record whose file is not in the photo folder.
struct MissingFile {
    Series series;
    PhotoRecord photo;

    bool operator==(const MissingFile&) const = default;
};

struct Report {
    // SQLite's own check: "ok" alone when the database file is sound.
    QStringList integrity;
    QList<MissingFile> missing;
    // Files of the photo folder that no record, trash included, refers to, by name. A file named
    // in a damaged photo list is no orphan: its record may be all that was lost.
    QStringList orphans;
    // Of those, the files of deleted patients and stages that a deletion cut short left behind:
    // the store noted them as deleted, so they can go for good.
    QStringList deletedLeftovers;
    // Series whose photo list cannot be read.
    QList<Series> damaged;

    [[nodiscard]] bool integrityOk() const { return integrity == QStringList{QStringLiteral("ok")}; }
    [[nodiscard]] bool consistent() const
    {
        return integrityOk() && missing.isEmpty() && orphans.isEmpty() && deletedLeftovers.isEmpty()
               && damaged.isEmpty();
    }
};

// What salvaging a damaged photo list came to.
struct Salvage {
    Series series;
    int salvaged = 0;
    // The damaged text, kept as it was.
    QString keptIn;
};

// The names in `files` that are not in `referenced`, sorted.
[[nodiscard]] QStringList orphans(const QStringList& files, const QSet<QString>& referenced);

// Checks the store against the photo folder. Throws StoreError when the records cannot be read.
[[nodiscard]] Report run(const LibraryStore& store, const QString& photoDirectory);

// The folder beside the data folder, never inside it, that orphans found at `when` move to.
[[nodiscard]] QString orphanFolder(const QString& dataDirectory, const QDateTime& when);

// Moves the orphans into the folder, creating it; never deletes one. Returns the names moved;
// throws FileSystemError for the first that cannot be moved (those before it are moved).
QStringList moveOrphans(const QString& photoDirectory, const QStringList& orphans, const QString& folder);

// The file beside the database that the damaged photo list of the series, found at `when`, is
// kept in.
[[nodiscard]] QString damagedListFile(const QString& dataDirectory, const Series& series, const QDateTime& when);

// Keeps the series' damaged photo list in its file (private to the user), then replaces it with
// the records that can still be read from it. Throws FileSystemError before anything is replaced
// when the file cannot be written, StoreError when the list cannot be replaced.
Salvage salvageDamaged(LibraryStore& store, const Series& series, const QString& dataDirectory, const QDateTime& when);

// Takes the records of missing files out of their series and saves them. Throws StoreError.
void removeMissing(LibraryStore& store, const QList<MissingFile>& missing);

} // namespace calipra::LibraryCheck

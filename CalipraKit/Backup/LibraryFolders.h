#pragma once

#include <QString>
#include <QStringList>

namespace calipra {

// Where a library lives: the data folder with its database files, and the folder of stored photos.
struct LibraryFolders {
    QString dataFolder;
    QString libraryFolder;
    // The preferences file, which a backup holds for reading without this application; none when
    // empty. A restore leaves the live preferences as they are.
    QString settingsFile = {};

    // The usual layout: the photos in "Library" inside the data folder.
    [[nodiscard]] static LibraryFolders inDataFolder(const QString& dataFolder)
    {
        return {dataFolder, dataFolder + QStringLiteral("/Library")};
    }

    // The database and its write-ahead log and shared-memory files, in this order.
    [[nodiscard]] static QStringList databaseFileNames()
    {
        return {QStringLiteral("calipra.sqlite"), QStringLiteral("calipra.sqlite-wal"),
                QStringLiteral("calipra.sqlite-shm")};
    }

    bool operator==(const LibraryFolders&) const = default;
};

} // namespace calipra

#pragma once

#include "CalipraKit/Crypto/LibraryCrypto.h"
#include "CalipraKit/Store/LibraryStore.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace calipra::testing_files {

inline QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

[[nodiscard]] inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline std::optional<QByteArray> readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Every entry of the folder, hidden ones included, sorted by name.
inline QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The files SQLite keeps beside a write-ahead-logged database while a connection is open; they
// come and go with the connection, not with what a restore did.
inline bool isOpenDatabaseCompanion(const QString& name)
{
    return name.endsWith("calipra.sqlite-wal") || name.endsWith("calipra.sqlite-shm");
}

// The folder's entries, or its tree, as a restore left them beside an open connection.
inline QStringList entriesBesideOpenDatabase(const QString& folder)
{
    QStringList found = entries(folder);
    found.removeIf(isOpenDatabaseCompanion);
    return found;
}

// A library database, as the store writes it, holding patients with these codes.
inline void writeLibraryDatabase(const QString& path, const QStringList& codes)
{
    LibraryStore store(path);
    double created = 0;
    for (const QString& code : codes)
        store.save(Patient{QUuid::createUuid(), code, {}, Timestamp{++created}, {}, {}, {}, {}, {}});
}

inline QStringList patientCodes(const QString& databasePath)
{
    QStringList codes;
    for (const Patient& patient : LibraryStore(databasePath).allPatients())
        codes.append(patient.code);
    return codes;
}

inline std::optional<QByteArray> libraryDatabaseBytes(const QStringList& codes)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return std::nullopt;
    writeLibraryDatabase(folder.filePath("calipra.sqlite"), codes);
    return readBytes(folder.filePath("calipra.sqlite"));
}

// Everything under the folder by relative path: a file's bytes, a link's target, "<folder>".
inline QMap<QString, QByteArray> tree(const QString& folder)
{
    QMap<QString, QByteArray> found;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        const QString path = QDir(folder).relativeFilePath(entry.filePath());
        if (entry.isSymLink())
            found.insert(path, "-> " + entry.symLinkTarget().toUtf8());
        else if (entry.isDir())
            found.insert(path, "<folder>");
        else
            found.insert(path, readBytes(entry.filePath()).value_or("<unreadable>"));
    }
    return found;
}

inline QMap<QString, QByteArray> treeBesideOpenDatabase(const QString& folder)
{
    QMap<QString, QByteArray> found = tree(folder);
    found.removeIf([](const auto& entry) { return isOpenDatabaseCompanion(entry.key()); });
    return found;
}

// Quick to derive, for the many containers tests make; backups made by the library use the standard ones.
inline constexpr ScryptParameters quickParameters{10, 8, 1};

// A backup file around the given archive text, made with the one-shot encryption.
[[nodiscard]] inline bool writeEncryptedArchive(const QString& path, const QByteArray& archive,
                                                const QString& passphrase)
{
    return writeBytes(path, LibraryCrypto::encrypt(archive, passphrase, quickParameters));
}

// An archive whose members hold the Base64 of the given bytes.
inline QByteArray archiveOf(const QList<std::pair<QString, QByteArray>>& members)
{
    QJsonObject object;
    for (const auto& [key, bytes] : members)
        object.insert(key, QString::fromLatin1(bytes.toBase64()));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace calipra::testing_files

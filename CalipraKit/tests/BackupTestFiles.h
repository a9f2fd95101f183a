#pragma once

#include "CalipraKit/Crypto/LibraryCrypto.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStringList>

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

// A backup file around the given archive text, made with the one-shot encryption.
[[nodiscard]] inline bool writeEncryptedArchive(const QString& path, const QByteArray& archive, const QString& passphrase)
{
    return writeBytes(path, LibraryCrypto::encrypt(archive, passphrase));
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

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace calipra {

// manifest.json, the first member of a backup's tar stream: which format it is, what the library
// held and the SHA-256 of every other member, so that a backup can be checked member by member,
// by this application or by `sha256sum`.
struct BackupManifest {
    static constexpr int formatVersion = 3;
    // Larger than the manifest of any library: a backup claiming more is refused before it is read.
    static constexpr qsizetype maximumBytes = 16 * 1024 * 1024;

    struct Member {
        QString name;
        qint64 size = 0;
        // 64 lower-case hex digits.
        QByteArray sha256;

        bool operator==(const Member&) const = default;
    };

    QDateTime createdAt;
    int patients = 0;
    int photos = 0;
    int logos = 0;
    QList<Member> members;

    [[nodiscard]] QByteArray toJson() const;
    // Throws BackupError::notAnArchive when the text is no manifest of this format.
    [[nodiscard]] static BackupManifest fromJson(const QByteArray& text);

    // The members by name.
    [[nodiscard]] QHash<QString, Member> byName() const;

    bool operator==(const BackupManifest&) const = default;
};

} // namespace calipra

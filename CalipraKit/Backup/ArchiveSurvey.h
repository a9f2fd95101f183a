#pragma once

#include "CalipraKit/Backup/ArchiveParser.h"
#include "CalipraKit/Backup/LibraryFolders.h"

#include <QDateTime>

#include <optional>

namespace calipra {

// Learns from a first read of an archive what a restore of it needs, writing nothing.
class ArchiveSurvey final : public ArchiveParser::Handler {
public:
    explicit ArchiveSurvey(LibraryFolders folders);

    void beginMember(const QString& key) override;
    void valuePiece(QByteArrayView piece) override;
    void endMember() override;

    // The bytes the members' values decode to, about.
    [[nodiscard]] qint64 decodedBytes() const { return m_base64Characters / 4 * 3; }
    // Whether a member is aimed at the library's database file.
    [[nodiscard]] bool hasDatabase() const { return m_hasDatabase; }
    // When the backup was made, as it says; none for backups of earlier versions.
    [[nodiscard]] const std::optional<QDateTime>& createdAt() const { return m_createdAt; }

private:
    LibraryFolders m_folders;
    QString m_databasePath;
    qint64 m_base64Characters = 0;
    bool m_hasDatabase = false;
    bool m_inCreation = false;
    QByteArray m_creationText;
    std::optional<QDateTime> m_createdAt;
};

} // namespace calipra

#pragma once

#include "CalipraKit/Backup/ArchiveParser.h"
#include "CalipraKit/Backup/Base64Decoder.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace calipra {

// Learns from a first read of an archive what a restore of it needs, writing nothing, and refuses
// an archive that cannot be restored whole before anything is written.
class ArchiveSurvey final : public ArchiveParser::Handler {
public:
    // Throw BackupError::unrestorableMember for a member whose key names no file of the library
    // (ArchiveKeys::placeOf) or whose value is not Base64; the member saying when the backup was
    // made holds text instead.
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
    [[noreturn]] void refuse() const;

    QString m_key;
    Base64Decoder m_decoder;
    QByteArray m_decoded;
    qint64 m_base64Characters = 0;
    bool m_hasDatabase = false;
    bool m_inCreation = false;
    QByteArray m_creationText;
    std::optional<QDateTime> m_createdAt;
};

} // namespace calipra

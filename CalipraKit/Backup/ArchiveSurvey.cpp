/*
 * Sorts an archive's members into the one that tells when the backup was made, kept as text, and
 * the others, whose values are decoded just to prove them Base64. beginMember picks the route,
 * valuePiece follows it for each piece and endMember settles the member; the database flag and the
 * character count build up over the whole archive.
 */
#include "CalipraKit/Backup/ArchiveSurvey.h"

#include "CalipraKit/Backup/ArchiveKeys.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/LibraryFolders.h"

namespace calipra {
namespace {

// An ISO 8601 time is far shorter; a longer text is no time.
constexpr qsizetype maximumCreationText = 64;

} // namespace

void ArchiveSurvey::beginMember(const QString& key)
{
    m_key = key;
    m_decoder = {};
    m_inCreation = key == ArchiveKeys::creationKey();
    m_creationText.clear();
    const std::optional<ArchiveKeys::Place> place = ArchiveKeys::placeOf(key);
    m_hasDatabase = m_hasDatabase
                    || place
                           == ArchiveKeys::Place{ArchiveKeys::Place::Folder::data,
                                                 LibraryFolders::databaseFileNames().constFirst()};
}

void ArchiveSurvey::valuePiece(QByteArrayView piece)
{
    if (m_inCreation) {
        // Text past the limit stops growing but stays longer than 64 bytes, so endMember still
        // sees that it is no time.
        if (m_creationText.size() <= maximumCreationText)
            m_creationText.append(piece);
        return;
    }
    m_base64Characters += piece.size();
    m_decoded.clear();
    if (!m_decoder.feed(piece, m_decoded))
        refuse();
}

void ArchiveSurvey::endMember()
{
    if (m_inCreation) {
        m_inCreation = false;
        const QDateTime created = QDateTime::fromString(QString::fromUtf8(m_creationText), Qt::ISODate);
        if (m_creationText.size() <= maximumCreationText && created.isValid())
            m_createdAt = created;
        return;
    }
    // Catches a value that stops inside a group of four, as "QUI" does.
    if (!m_decoder.finish())
        refuse();
}

void ArchiveSurvey::refuse() const
{
    throw ArchiveKeys::unrestorableMember(m_key);
}

} // namespace calipra

#include "CalipraKit/Backup/ArchiveSurvey.h"

#include "CalipraKit/Backup/ArchiveKeys.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/LibraryFolders.h"

namespace calipra {

void ArchiveSurvey::beginMember(const QString& key)
{
    m_key = key;
    m_decoder = {};
    const std::optional<ArchiveKeys::Place> place = ArchiveKeys::placeOf(key);
    m_hasDatabase = m_hasDatabase
                    || place
                           == ArchiveKeys::Place{ArchiveKeys::Place::Folder::data,
                                                 LibraryFolders::databaseFileNames().constFirst()};
}

void ArchiveSurvey::valuePiece(QByteArrayView piece)
{
    m_base64Characters += piece.size();
    m_decoded.clear();
    if (!m_decoder.feed(piece, m_decoded))
        refuse();
}

void ArchiveSurvey::endMember()
{
    if (!m_decoder.finish())
        refuse();
}

void ArchiveSurvey::refuse() const
{
    throw ArchiveKeys::unrestorableMember(m_key);
}

} // namespace calipra

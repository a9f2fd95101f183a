/*
 * Adds up the length of the value text and notes whether a key resolves to the path of the
 * database file, as the parser reports the members.
 */
#include "CalipraKit/Backup/ArchiveSurvey.h"

#include "CalipraKit/Backup/ArchiveKeys.h"

#include <QDir>

namespace calipra {

ArchiveSurvey::ArchiveSurvey(LibraryFolders folders)
    : m_folders(std::move(folders))
    , m_databasePath(
          ArchiveKeys::targetPath(ArchiveKeys::databaseKey(LibraryFolders::databaseFileNames().constFirst()), m_folders)
              .value_or(QString()))
{
}

void ArchiveSurvey::beginMember(const QString& key)
{
    // Once true it stays true. A key without a target path never equals the database path.
    if (!m_hasDatabase)
        m_hasDatabase = ArchiveKeys::targetPath(key, m_folders) == m_databasePath;
}

void ArchiveSurvey::valuePiece(QByteArrayView piece)
{
    m_base64Characters += piece.size();
}

} // namespace calipra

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

namespace {

// An ISO 8601 time is far shorter; a longer text is no time.
constexpr qsizetype maximumCreationText = 64;

} // namespace

void ArchiveSurvey::beginMember(const QString& key)
{
    m_inCreation = key == ArchiveKeys::creationKey();
    m_creationText.clear();
    if (!m_hasDatabase)
        m_hasDatabase = ArchiveKeys::targetPath(key, m_folders) == m_databasePath;
}

void ArchiveSurvey::valuePiece(QByteArrayView piece)
{
    if (!m_inCreation) {
        m_base64Characters += piece.size();
        return;
    }
    if (m_creationText.size() + piece.size() <= maximumCreationText)
        m_creationText.append(piece);
    else
        m_inCreation = false;
}

void ArchiveSurvey::endMember()
{
    if (!m_inCreation)
        return;
    m_inCreation = false;
    const QDateTime created = QDateTime::fromString(QString::fromUtf8(m_creationText), Qt::ISODate);
    if (created.isValid())
        m_createdAt = created;
}

} // namespace calipra

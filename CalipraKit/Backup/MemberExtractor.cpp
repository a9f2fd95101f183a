#include "CalipraKit/Backup/MemberExtractor.h"

#include "CalipraKit/Backup/ArchiveKeys.h"

namespace calipra {

MemberExtractor::MemberExtractor(LibraryFolders folders, QString protectedPath)
    : m_folders(std::move(folders))
    , m_protectedPath(std::move(protectedPath))
{
}

void MemberExtractor::beginMember(const QString& key)
{
    m_key = key;
    m_decoder = {};
    const std::optional<QString> path = ArchiveKeys::targetPath(key, m_folders);
    if (!path || *path == m_protectedPath) {
        skip();
        return;
    }
    // The parent folder must exist already: a member never creates folders.
    m_target = std::make_unique<QSaveFile>(*path);
    if (!m_target->open(QIODevice::WriteOnly))
        skip();
}

void MemberExtractor::valuePiece(QByteArrayView piece)
{
    if (!m_target)
        return;
    m_decoded.clear();
    if (!m_decoder.feed(piece, m_decoded) || m_target->write(m_decoded) != m_decoded.size())
        skip();
}

void MemberExtractor::endMember()
{
    if (!m_target)
        return;
    if (m_decoder.finish() && m_target->commit())
        ++m_report.restoredCount;
    else
        m_report.skippedKeys.append(m_key);
    m_target.reset();
}

void MemberExtractor::skip()
{
    // Dropping the unfinished file leaves any earlier file at the target untouched.
    m_target.reset();
    m_report.skippedKeys.append(m_key);
}

} // namespace calipra

#include "CalipraKit/Backup/MemberExtractor.h"

#include "CalipraKit/Backup/ArchiveKeys.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace calipra {
namespace {

// Less room than this when a write fails: the disk is full, whatever the system's reason says.
constexpr qint64 nearlyFullBytes = 4 * 1024 * 1024;

} // namespace

MemberExtractor::MemberExtractor(RestoreWorkspace workspace, qint64 neededBytes)
    : m_workspace(std::move(workspace))
    , m_neededBytes(neededBytes)
{
}

std::optional<QString> MemberExtractor::stagedPath(const QString& key)
{
    const std::optional<ArchiveKeys::Place> place = ArchiveKeys::placeOf(key);
    if (!place)
        return std::nullopt;
    if (place->folder == ArchiveKeys::Place::Folder::data)
        return QDir(m_workspace.staged.dataFolder).filePath(place->fileName);
    const QFileInfo live(QDir(m_workspace.live.libraryFolder).filePath(place->fileName));
    if (live.isSymLink()) {
        m_report.linksLeftAlone.append(place->fileName);
        return std::nullopt;
    }
    if (live.exists() && !live.isFile())
        refuse();
    return QDir(m_workspace.staged.libraryFolder).filePath(place->fileName);
}

void MemberExtractor::beginMember(const QString& key)
{
    m_key = key;
    m_decoder = {};
    const std::optional<QString> path = stagedPath(key);
    if (!path)
        return;
    try {
        m_target = FileAccess::createPrivateFile(*path);
    } catch (const FileSystemError& error) {
        throw BackupError(BackupError::cannotWrite, QString::fromLocal8Bit(error.what()));
    }
}

void MemberExtractor::valuePiece(QByteArrayView piece)
{
    if (!m_target)
        return;
    m_decoded.clear();
    if (!m_decoder.feed(piece, m_decoded))
        refuse();
    if (m_target->write(m_decoded) != m_decoded.size())
        failToWrite();
    m_stagedBytes += m_decoded.size();
}

void MemberExtractor::endMember()
{
    if (!m_target)
        return;
    if (!m_decoder.finish())
        refuse();
    if (!m_target->flush())
        failToWrite();
    m_target.reset();
    ++m_report.restoredCount;
}

void MemberExtractor::refuse() const
{
    throw ArchiveKeys::unrestorableMember(m_key);
}

void MemberExtractor::failToWrite()
{
    const QString reason = m_target->errorString();
    const qint64 freeBytes = QStorageInfo(m_workspace.folder).bytesAvailable();
    // The staged files go with the failed restore, so the room they took counts as free.
    if (freeBytes >= 0 && freeBytes < nearlyFullBytes)
        throw BackupError::notEnoughSpaceFor(m_neededBytes, freeBytes + m_stagedBytes);
    throw BackupError(BackupError::cannotWrite, m_target->fileName() + QStringLiteral(": ") + reason);
}

} // namespace calipra

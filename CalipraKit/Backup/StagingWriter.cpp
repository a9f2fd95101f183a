/*
 * Writes a backup's members into the staged side of the workspace, one open file at a time, and
 * only looks at the live library. The open target carries the state between calls: while there is
 * none, pieces and the member's end are ignored, which is how a skipped link passes through. Files
 * and bytes are counted along the way for the report and for a disk-full error.
 */
#include "CalipraKit/Backup/StagingWriter.h"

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

StagingWriter::StagingWriter(RestoreWorkspace workspace, qint64 neededBytes)
    : m_workspace(std::move(workspace))
    , m_neededBytes(neededBytes)
{
}

void StagingWriter::beginMember(const QString& name, const ArchiveKeys::Place& place)
{
    QString path;
    if (place.folder == ArchiveKeys::Place::Folder::data) {
        path = QDir(m_workspace.staged.dataFolder).filePath(place.fileName);
    } else {
        const QFileInfo live(QDir(m_workspace.live.libraryFolder).filePath(place.fileName));
        // Asked before exists() and isFile(), which follow links. A file staged under this name
        // would displace the link itself in the swap.
        if (live.isSymLink()) {
            m_report.linksLeftAlone.append(place.fileName);
            return;
        }
        if (live.exists() && !live.isFile())
            throw ArchiveKeys::unrestorableMember(name);
        path = QDir(m_workspace.staged.libraryFolder).filePath(place.fileName);
    }
    try {
        m_target = FileAccess::createPrivateFile(path);
    } catch (const FileSystemError& error) {
        throw BackupError(BackupError::cannotWrite, QString::fromLocal8Bit(error.what()));
    }
}

void StagingWriter::memberPiece(QByteArrayView piece)
{
    if (!m_target)
        return;
    if (m_target->write(piece.data(), piece.size()) != piece.size())
        failToWrite();
    m_stagedBytes += piece.size();
}

void StagingWriter::endMember()
{
    if (!m_target)
        return;
    // Buffered bytes may meet a full disk only here, so the member counts as restored only after
    // the flush.
    if (!m_target->flush())
        failToWrite();
    m_target.reset();
    ++m_report.restoredCount;
}

void StagingWriter::failToWrite()
{
    const QString reason = m_target->errorString();
    // Negative when the volume cannot be read, which leaves the plain cannotWrite below. With 3
    // MiB free and 200 MiB staged, the error is given 203 MiB as the room there is.
    const qint64 freeBytes = QStorageInfo(m_workspace.folder).bytesAvailable();
    // The staged files go with the failed restore, so the room they took counts as free.
    if (freeBytes >= 0 && freeBytes < nearlyFullBytes)
        throw BackupError::notEnoughSpaceFor(m_neededBytes, freeBytes + m_stagedBytes);
    throw BackupError(BackupError::cannotWrite, m_target->fileName() + QStringLiteral(": ") + reason);
}

} // namespace calipra

#include "CalipraKit/Backup/MemberExtractor.h"

#include "CalipraKit/Backup/ArchiveKeys.h"
#include "CalipraKit/Backup/BackupError.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace calipra {
namespace {

// What a database member may be called. A shared-memory file is no data: SQLite rebuilds it, and a
// stale one must not meet the restored log.
bool isRestoredDatabaseFile(const QString& name)
{
    return name == QLatin1String("calipra.sqlite") || name == QLatin1String("calipra.sqlite-wal");
}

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
    const std::optional<QString> target = ArchiveKeys::targetPath(key, m_workspace.live);
    if (!target)
        return std::nullopt;
    const QFileInfo live(*target);
    const QString folder = live.absolutePath();
    const QString name = live.fileName();
    if (folder == QDir::cleanPath(QFileInfo(m_workspace.live.libraryFolder).absoluteFilePath())) {
        if (live.isSymLink()) {
            m_report.linksLeftAlone.append(name);
            m_skipReported = true;
            return std::nullopt;
        }
        if (live.exists() && !live.isFile())
            return std::nullopt;
        return QDir(m_workspace.staged.libraryFolder).filePath(name);
    }
    if (folder == QDir::cleanPath(QFileInfo(m_workspace.live.dataFolder).absoluteFilePath())
        && isRestoredDatabaseFile(name))
        return QDir(m_workspace.staged.dataFolder).filePath(name);
    return std::nullopt;
}

void MemberExtractor::beginMember(const QString& key)
{
    m_key = key;
    m_decoder = {};
    m_skipReported = false;
    m_target.reset();
    // It describes the backup and holds no file: nothing to restore, nothing to report.
    if (ArchiveKeys::isAboutTheBackup(key))
        return;
    const std::optional<QString> path = stagedPath(key);
    if (!path) {
        skip();
        return;
    }
    m_target = std::make_unique<QFile>(*path);
    if (!m_target->open(QIODevice::WriteOnly | QIODevice::Truncate))
        failToWrite();
}

void MemberExtractor::valuePiece(QByteArrayView piece)
{
    if (!m_target)
        return;
    m_decoded.clear();
    if (!m_decoder.feed(piece, m_decoded)) {
        skip();
        return;
    }
    if (m_target->write(m_decoded) != m_decoded.size())
        failToWrite();
    m_stagedBytes += m_decoded.size();
}

void MemberExtractor::endMember()
{
    if (!m_target)
        return;
    if (!m_decoder.finish()) {
        skip();
        return;
    }
    if (!m_target->flush())
        failToWrite();
    m_target.reset();
    ++m_report.restoredCount;
}

void MemberExtractor::skip()
{
    if (m_target) {
        m_target->remove();
        m_target.reset();
    }
    if (!m_skipReported)
        m_report.skippedKeys.append(m_key);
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

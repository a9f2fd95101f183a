#include "CalipraKit/Backup/BackupLock.h"

#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Files/FileAccess.h"

#include <QFile>

#include <sys/file.h>

namespace calipra {
namespace {

// A holder killed between creating the lock file and writing itself into it leaves an empty file
// that QLockFile never takes for stale. A live holder keeps a file lock on it; an empty file that
// nobody holds is removed, while we hold it, so that nobody takes it meanwhile.
bool removeUnheldEmptyLock(const QString& path)
{
    QFile file(path);
    if (file.size() != 0 || !file.open(QIODevice::ReadWrite))
        return false;
    return ::flock(file.handle(), LOCK_EX | LOCK_NB) == 0 && file.size() == 0 && QFile::remove(path);
}

bool tryLock(QLockFile& file, const QString& path)
{
    if (file.tryLock(0))
        return true;
    return file.error() == QLockFile::LockFailedError && removeUnheldEmptyLock(path) && file.tryLock(0);
}

} // namespace

BackupLock::BackupLock(const QString& path)
    : m_file(path)
{
    // A long backup must not look stale for its age; only a holder that is gone does.
    m_file.setStaleLockTime(0);
}

std::unique_ptr<BackupLock> BackupLock::tryTake(const RestoreWorkspace& workspace)
{
    auto lock = std::make_unique<BackupLock>(workspace.lockPath);
    if (!tryLock(lock->m_file, workspace.lockPath))
        return nullptr;
    FileAccess::makeLockFilePrivate(workspace.lockPath);
    return lock;
}

std::unique_ptr<BackupLock> BackupLock::take(const RestoreWorkspace& workspace)
{
    auto lock = std::make_unique<BackupLock>(workspace.lockPath);
    if (tryLock(lock->m_file, workspace.lockPath)) {
        FileAccess::makeLockFilePrivate(workspace.lockPath);
        return lock;
    }
    if (lock->m_file.error() == QLockFile::LockFailedError)
        throw BackupError(BackupError::libraryBusy, workspace.lockPath);
    throw BackupError(BackupError::cannotWrite, workspace.lockPath);
}

} // namespace calipra

#include "CalipraKit/Backup/BackupLock.h"

#include "CalipraKit/Backup/BackupError.h"

namespace calipra {

BackupLock::BackupLock(const QString& path)
    : m_file(path)
{
    // A long backup must not look stale for its age; only a holder that is gone does.
    m_file.setStaleLockTime(0);
}

std::unique_ptr<BackupLock> BackupLock::tryTake(const RestoreWorkspace& workspace)
{
    auto lock = std::make_unique<BackupLock>(workspace.lockPath);
    if (!lock->m_file.tryLock(0))
        return nullptr;
    return lock;
}

std::unique_ptr<BackupLock> BackupLock::take(const RestoreWorkspace& workspace)
{
    auto lock = std::make_unique<BackupLock>(workspace.lockPath);
    if (lock->m_file.tryLock(0))
        return lock;
    if (lock->m_file.error() == QLockFile::LockFailedError)
        throw BackupError(BackupError::libraryBusy, workspace.lockPath);
    throw BackupError(BackupError::cannotWrite, workspace.lockPath);
}

} // namespace calipra

#pragma once

#include "CalipraKit/Backup/RestoreWorkspace.h"

#include <QLockFile>

#include <memory>

namespace calipra {

// The lock a backup or restore holds on its library's work files. A process that dies holding it
// leaves a file that the next taker recognises as stale and takes over.
class BackupLock {
public:
    // None when another living process holds it, or the lock file cannot be written.
    [[nodiscard]] static std::unique_ptr<BackupLock> tryTake(const RestoreWorkspace& workspace);
    // Throws BackupError: libraryBusy when another living process holds it, cannotWrite when the
    // lock file cannot be written.
    [[nodiscard]] static std::unique_ptr<BackupLock> take(const RestoreWorkspace& workspace);

    explicit BackupLock(const QString& path);

private:
    QLockFile m_file;
};

} // namespace calipra

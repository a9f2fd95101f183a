#include "CalipraKit/Backup/RestoreRecovery.h"

#include "CalipraKit/Backup/BackupLock.h"
#include "CalipraKit/Backup/LibrarySwap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace calipra::RestoreRecovery {
namespace {

// Earlier versions decrypted a backup into such a file before restoring it.
QStringList decryptedArchives(const QString& dataFolder)
{
    return QDir(dataFolder).entryList({QStringLiteral(".calipra-restore-??????")}, QDir::Files | QDir::Hidden);
}

// Whether an interrupted backup or restore left anything behind, its lock file included. Looked at
// before the lock is taken, so that opening a whole library, by a reader too, writes nothing.
bool leftBehind(const RestoreWorkspace& workspace)
{
    return QFileInfo::exists(workspace.folder) || QFileInfo::exists(workspace.snapshotPath)
           || QFileInfo::exists(workspace.lockPath) || !decryptedArchives(workspace.live.dataFolder).isEmpty();
}

} // namespace

void recover(const LibraryFolders& folders)
{
    const RestoreWorkspace workspace = RestoreWorkspace::of(folders);
    if (!leftBehind(workspace))
        return;
    const std::unique_ptr<BackupLock> lock = BackupLock::tryTake(workspace);
    if (lock)
        recoverLocked(workspace);
}

void recoverLocked(const RestoreWorkspace& workspace)
{
    if (workspace.journalStep() == RestoreWorkspace::Step::swapping) {
        LibrarySwap swap(workspace);
        swap.rollForward();
    }
    // The library is whole now; what cannot be removed is tried again at the next start.
    (void)workspace.remove();
    workspace.removeSnapshot();
    const QDir data(workspace.live.dataFolder);
    for (const QString& name : decryptedArchives(data.path()))
        QFile::remove(data.filePath(name));
}

} // namespace calipra::RestoreRecovery

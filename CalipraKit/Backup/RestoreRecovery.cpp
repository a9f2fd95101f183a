#include "CalipraKit/Backup/RestoreRecovery.h"

#include "CalipraKit/Backup/BackupLock.h"
#include "CalipraKit/Backup/LibrarySwap.h"

#include <QDir>
#include <QFile>

namespace calipra::RestoreRecovery {
namespace {

// Earlier versions decrypted a backup into such a file before restoring it.
void removeDecryptedArchives(const QString& dataFolder)
{
    const QDir data(dataFolder);
    for (const QString& name : data.entryList({QStringLiteral(".calipra-restore-??????")}, QDir::Files | QDir::Hidden))
        QFile::remove(data.filePath(name));
}

} // namespace

void recover(const LibraryFolders& folders)
{
    const RestoreWorkspace workspace = RestoreWorkspace::of(folders);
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
    removeDecryptedArchives(workspace.live.dataFolder);
}

} // namespace calipra::RestoreRecovery

#include "CalipraKit/Backup/BackupLock.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/RestoreWorkspace.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace calipra {
namespace {

// GIVEN the empty lock file of a holder killed before it wrote itself into it, THEN the next
// backup takes the lock; a lock that a live holder keeps is still refused.
TEST(BackupLock, AnEmptyLockFileThatNobodyHoldsIsTakenOverAndALiveOneIsNot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const RestoreWorkspace workspace = RestoreWorkspace::of(LibraryFolders::inDataFolder(folder.path()));
    QFile orphan(workspace.lockPath);
    ASSERT_TRUE(orphan.open(QIODevice::WriteOnly));
    orphan.close();

    std::unique_ptr<BackupLock> taken = BackupLock::take(workspace);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(BackupLock::tryTake(workspace), nullptr);
    EXPECT_THROW(BackupLock::take(workspace), BackupError);
    taken.reset();
    EXPECT_NE(BackupLock::tryTake(workspace), nullptr);
}

} // namespace
} // namespace calipra

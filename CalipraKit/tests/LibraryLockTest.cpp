/*
 * Tries out the lock that keeps a library folder to one holder at a time: taking it, waiting for
 * it, letting it go and finding out who has it. Competing holders are several LibraryLock objects
 * within the test process, while lock files left by dead processes or other computers are written
 * by hand. Both meet at the path that lockFilePath() gives for the test's own temporary folder,
 * and a lock lasts until its object is destroyed.
 */
#include "CalipraKit/Store/LibraryLock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <memory>
#include <thread>

namespace calipra {
namespace {

class LibraryLockTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    [[nodiscard]] QString folder() const { return m_folder.path(); }

    // A lock file as a process of another run left it behind.
    void writeLockFile(qint64 processID, const QString& hostName) const
    {
        // The lines are the process id, the application name, the host name and two empty ones. No
        // process holds a lock on the file, so it looks like what remains after a crash.
        QFile file(LibraryLock::lockFilePath(folder()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(processID) + "\ncalipra\n" + hostName.toUtf8() + "\n\n\n");
    }

private:
    QTemporaryDir m_folder;
};

// A process that has ended, so its id names nothing that runs.
qint64 endedProcessID()
{
    QProcess process;
    process.start(QStringLiteral("true"), {});
    EXPECT_TRUE(process.waitForFinished());
    // QProcess::processId() gives 0 when no process is running, and the lock file needs a number
    // above zero, hence the fallback.
    return process.processId() > 0 ? process.processId() : 999999;
}

TEST_F(LibraryLockTest, OneHolderAtATimeAndTheOthersLearnWhoHoldsIt)
{
    // Held by pointer so that the test can destroy the lock half-way, which is how it is let go.
    auto first = std::make_unique<LibraryLock>(folder());
    ASSERT_TRUE(first->tryLock());
    EXPECT_TRUE(QFile::exists(LibraryLock::lockFilePath(folder())));

    LibraryLock second(folder());
    EXPECT_FALSE(second.tryLock(std::chrono::milliseconds(100)));
    const std::optional<LibraryLockHolder> holder = second.holder();
    ASSERT_TRUE(holder);
    // Both locks belong to this process, so the holder reported is the test itself. Locks exclude
    // each other by object, not by process.
    EXPECT_EQ(holder->processID, QCoreApplication::applicationPid());
    EXPECT_EQ(holder->hostName, QSysInfo::machineHostName());
    EXPECT_TRUE(second.failureReason().contains(QString::number(QCoreApplication::applicationPid())))
        << second.failureReason().toStdString();

    first.reset();
    EXPECT_FALSE(QFile::exists(LibraryLock::lockFilePath(folder()))) << "letting go removes the file";
    EXPECT_TRUE(second.tryLock());
}

TEST_F(LibraryLockTest, LockOfAProcessThatDiedHereIsTakenOver)
{
    // The host name is that of this computer, so the lock can find out that the process is gone.
    writeLockFile(endedProcessID(), QSysInfo::machineHostName());

    LibraryLock lock(folder());
    EXPECT_TRUE(lock.tryLock());
}

TEST_F(LibraryLockTest, LockFileNoProcessHoldsIsFreeWhateverItHolds)
{
    // As a crash while the file was written, another tool or a disk fault may leave it.
    const QList<QByteArray> leftovers{
        "", QByteArray("\x00\xff\xfe", 3), "garbage", "\n\n\n", "12\n", "-5\ncalipra\nhost\n", QByteArray(100000, 'x')};
    for (const QByteArray& contents : leftovers) {
        QFile file(LibraryLock::lockFilePath(folder()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        file.close();
        LibraryLock lock(folder());
        // The contents are shown as hexadecimal because some cannot be printed. The lock goes at
        // the end of each round, so the next one starts without a holder.
        EXPECT_TRUE(lock.tryLock()) << contents.left(20).toHex().toStdString();
    }
}

// A lock file left readable by an earlier version, or a link planted where it goes: the lock is
// taken on a private file of its own, and what the link points to is left alone.
TEST_F(LibraryLockTest, LockFileIsPrivateAndNeverALink)
{
    const QString path = LibraryLock::lockFilePath(folder());
    const QString outside = folder() + QStringLiteral("/outside.txt");
    // The first round leaves a plain file readable by group and others, the second a link to a
    // file outside. Whatever the round before left at the path is removed first.
    for (const bool planted : {false, true}) {
        QFile::remove(path);
        if (planted) {
            QFile target(outside);
            ASSERT_TRUE(target.open(QIODevice::WriteOnly));
            target.write("not the lock's");
            target.close();
            ASSERT_TRUE(QFile::link(outside, path));
        } else {
            writeLockFile(endedProcessID(), QSysInfo::machineHostName());
            ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ReadOther | QFileDevice::ReadGroup));
        }
        LibraryLock lock(folder());
        ASSERT_TRUE(lock.tryLock()) << planted;
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        // Qt reports the rights of the owner and, separately, those of the current user. The test
        // owns the file, so mode 0600 appears as these four flags.
        EXPECT_EQ(QFile::permissions(path),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    }
    QFile target(outside);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "not the lock's");
}

TEST_F(LibraryLockTest, HeldLockKeepsOthersOutEvenWhenItsFileIsEmptied)
{
    LibraryLock first(folder());
    ASSERT_TRUE(first.tryLock());
    QFile file(LibraryLock::lockFilePath(folder()));
    // Emptying keeps the same file on disk, so the lock on it still counts, but the details of the
    // holder are lost. That is why holder() has no answer below and the reason names no process.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();

    LibraryLock second(folder());
    EXPECT_FALSE(second.tryLock(std::chrono::milliseconds(50)));
    EXPECT_FALSE(second.holder());
    EXPECT_EQ(second.failureReason(), "The library is locked by another program.");
}

TEST_F(LibraryLockTest, WaiterTakesTheLockWhenItsHolderLetsGoAndOneThatGaveUpKeepsNobodyOut)
{
    auto first = std::make_unique<LibraryLock>(folder());
    ASSERT_TRUE(first->tryLock());
    // Lets go after 200 ms while the second lock is already waiting. The 60 seconds below are only
    // an upper limit for a slow machine. Until join() returns, only this thread touches the first
    // lock.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        first.reset();
    });
    auto second = std::make_unique<LibraryLock>(folder());
    EXPECT_TRUE(second->tryLock(std::chrono::seconds(60)));
    release.join();

    // This lock gives up after 50 ms but stays alive while the next one tries, so anything it
    // still held or had queued would keep that one out.
    LibraryLock gaveUp(folder());
    EXPECT_FALSE(gaveUp.tryLock(std::chrono::milliseconds(50)));
    second.reset();
    LibraryLock next(folder());
    EXPECT_TRUE(next.tryLock(std::chrono::seconds(60)));
    EXPECT_FALSE(gaveUp.isLocked());
}

TEST_F(LibraryLockTest, LockHeldFromAnotherComputerStaysHowEverOld)
{
    // Only that computer can tell whether its holder still runs.
    writeLockFile(endedProcessID(), QStringLiteral("reception-pc"));
    QFile old(LibraryLock::lockFilePath(folder()));
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    // Two days of age must not make the lock expire. The file has to be open for its time to be
    // set.
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    old.close();

    LibraryLock lock(folder());
    EXPECT_FALSE(lock.tryLock());
    ASSERT_TRUE(lock.holder());
    EXPECT_EQ(lock.holder()->hostName, "reception-pc");
    EXPECT_TRUE(lock.failureReason().contains("reception-pc")) << lock.failureReason().toStdString();
}

TEST_F(LibraryLockTest, FolderThatCannotBeWrittenIsReportedAsSuch)
{
    // The lock file has nowhere to go, as its folder does not exist. There is then no holder to
    // name, but the caller still gets a reason to show.
    LibraryLock lock(folder() + QStringLiteral("/missing/folder"));
    EXPECT_FALSE(lock.tryLock());
    EXPECT_FALSE(lock.holder());
    EXPECT_FALSE(lock.failureReason().isEmpty());
}

} // namespace
} // namespace calipra

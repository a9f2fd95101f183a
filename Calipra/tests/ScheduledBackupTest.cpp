#include "Calipra/tests/FolderTree.h"
#include "Calipra/tests/MemoryKeyring.h"
#include "Calipra/tests/ModelFixture.h"

#include "Calipra/App/schedule/ScheduledBackupRun.h"
#include "Calipra/App/schedule/ScheduledBackupStatus.h"
#include "CalipraKit/Backup/LibraryRestore.h"
#include "CalipraKit/Schedule/ScheduledBackupName.h"
#include "cli/tests/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <unistd.h>

namespace calipra::testing {
namespace {

const QString kPassphrase = QStringLiteral("night shift 7");

QDateTime evening(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(19, 0));
}

// A library of one patient with two photos, a destination folder beside it and the passphrase in a
// keyring of its own.
class ScheduledBackup : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        {
            const std::unique_ptr<AppModel> model = startModel();
            storeSeriesWithFiles(addPatient(*model, QStringLiteral("P1")), QStringLiteral("T0"),
                                 {ABOSlot::frontalRest, ABOSlot::buccalLeft});
        }
        ASSERT_TRUE(QDir().mkpath(destination()));
        m_keyring.store(dataDirectory(), kPassphrase);
        m_schedule.enabled = true;
        m_schedule.destination = destination();
    }

    [[nodiscard]] QString destination() const { return outsideFile(QStringLiteral("USB disk/Backups")); }
    [[nodiscard]] LibraryFolders folders() const { return LibraryFolders::inDataFolder(dataDirectory()); }

    ScheduledBackupOutcome runAt(const QDateTime& now)
    {
        return ScheduledBackupRun::runAndRecord(folders(), m_schedule, m_keyring, now);
    }

    [[nodiscard]] QStringList destinationFiles() const
    {
        QStringList files
            = QDir(destination()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
        files.sort();
        return files;
    }

    void putInDestination(const QString& name) const
    {
        QFile file(QDir(destination()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("the user's own"), 14);
    }

    MemoryKeyring m_keyring;
    BackupSchedule m_schedule;
};

// GIVEN a library and a schedule WHEN the scheduled backup runs THEN the destination holds one
// backup that restores the library under the keyring's passphrase, the run is recorded, and no
// other file anywhere changed.
TEST_F(ScheduledBackup, WritesARestorableBackupIntoTheDestinationAndNothingElse)
{
    const QString root = outsideFile(QStringLiteral("."));
    const std::map<std::string, std::string> before = folderTree(root);

    const ScheduledBackupOutcome outcome = runAt(evening(2027, 1, 4));

    ASSERT_TRUE(outcome.succeeded()) << outcome.failure.toStdString();
    const QString name = ScheduledBackupName::of(evening(2027, 1, 4));
    EXPECT_EQ(outcome.file, QDir(destination()).filePath(name));
    EXPECT_EQ(destinationFiles(), QStringList{name});
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(outcome.file) & others, QFileDevice::Permissions()) << "readable by its owner only";

    std::map<std::string, std::string> after = folderTree(root);
    EXPECT_EQ(after.erase("/Calipra/scheduled-backup.json"), 1U);
    EXPECT_EQ(after.erase("/USB disk/Backups/" + name.toStdString()), 1U);
    EXPECT_EQ(after, before) << "only the backup and the run's record are new";

    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const auto restore
        = LibraryRestore::prepare(outcome.file, kPassphrase, LibraryFolders::inDataFolder(elsewhere.path()));
    EXPECT_EQ(restore->summary().patientCount, 1);

    const ScheduledBackupStatus recorded = ScheduledBackupStatus::read(dataDirectory());
    EXPECT_EQ(recorded.lastSuccessAt, evening(2027, 1, 4));
    EXPECT_EQ(recorded.lastFile, outcome.file);
    EXPECT_FALSE(recorded.hasUnreportedFailure());
}

// GIVEN a week of evening runs into a destination that also holds the user's own files and an old
// scheduled backup WHEN each run rotates THEN exactly the newest of the latest 3 days, 2 weeks and
// 2 months remain, and every other file is as it was.
TEST_F(ScheduledBackup, RotationOverAWeekOfRunsKeepsExactlyTheConfiguredSet)
{
    m_schedule.keep = RotationPolicy{3, 2, 2};
    const QStringList foreign{QStringLiteral("calipra-backup.clcrypt"), QStringLiteral("notes.txt"),
                              QStringLiteral("Calipra backup 2026-06-01 190000 (copy).clcrypt")};
    for (const QString& name : foreign)
        putInDestination(name);
    putInDestination(ScheduledBackupName::of(evening(2026, 6, 1)));

    for (QDate day(2026, 12, 27); day <= QDate(2027, 1, 3); day = day.addDays(1)) {
        const ScheduledBackupOutcome outcome = runAt(QDateTime(day, QTime(19, 0)));
        ASSERT_TRUE(outcome.succeeded()) << outcome.failure.toStdString();
    }

    // 2026's ISO week 53 runs from 28 December to 3 January; 27 December ends week 52.
    QStringList expected = foreign;
    for (const QDateTime& kept :
         {evening(2027, 1, 3), evening(2027, 1, 2), evening(2027, 1, 1), evening(2026, 12, 31), evening(2026, 12, 27)})
        expected.append(ScheduledBackupName::of(kept));
    expected.sort();
    EXPECT_EQ(destinationFiles(), expected);
    for (const QString& name : foreign) {
        QFile file(QDir(destination()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "the user's own") << name.toStdString();
    }
}

enum class Fault { notSetUp, destinationMissing, destinationIsAFile, noPassphrase, keyringLocked, keyringUnreachable };

struct FaultCase {
    std::string description;
    Fault fault;
    QString reason;
};

class FailedScheduledBackup : public ScheduledBackup, public ::testing::WithParamInterface<FaultCase> { };

// GIVEN an earlier good backup and a fault WHEN the scheduled backup runs THEN it fails with the
// reason, writes nothing into (or in place of) the destination, and the failure is recorded, not
// yet reported, beside the earlier success.
TEST_P(FailedScheduledBackup, IsRecordedWithItsReasonAndWritesNothing)
{
    ASSERT_TRUE(runAt(evening(2027, 1, 3)).succeeded());
    const QStringList earlier = destinationFiles();
    switch (GetParam().fault) {
    case Fault::notSetUp:
        m_schedule.enabled = false;
        break;
    case Fault::destinationMissing:
        ASSERT_TRUE(QDir(outsideFile(QStringLiteral("USB disk"))).removeRecursively());
        break;
    case Fault::destinationIsAFile:
        ASSERT_TRUE(QDir(outsideFile(QStringLiteral("USB disk"))).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(outsideFile(QStringLiteral("USB disk"))));
        {
            QFile file(destination());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        break;
    case Fault::noPassphrase:
        m_keyring.remove(dataDirectory());
        break;
    case Fault::keyringLocked:
        m_keyring.setState(MemoryKeyring::State::locked);
        break;
    case Fault::keyringUnreachable:
        m_keyring.setState(MemoryKeyring::State::unreachable);
        break;
    }
    const std::map<std::string, std::string> before = folderTree(outsideFile(QStringLiteral("USB disk")));

    const ScheduledBackupOutcome outcome = runAt(evening(2027, 1, 4));

    EXPECT_FALSE(outcome.succeeded());
    EXPECT_TRUE(outcome.failure.contains(GetParam().reason)) << outcome.failure.toStdString();
    EXPECT_TRUE(outcome.file.isEmpty());
    EXPECT_EQ(folderTree(outsideFile(QStringLiteral("USB disk"))), before);
    if (GetParam().fault == Fault::destinationMissing) {
        EXPECT_FALSE(QFileInfo::exists(outsideFile(QStringLiteral("USB disk")))) << "a missing drive is not made";
    } else if (GetParam().fault != Fault::destinationIsAFile) {
        EXPECT_EQ(destinationFiles(), earlier);
    }

    const ScheduledBackupStatus recorded = ScheduledBackupStatus::read(dataDirectory());
    EXPECT_EQ(recorded.lastSuccessAt, evening(2027, 1, 3));
    EXPECT_EQ(recorded.lastFailureAt, evening(2027, 1, 4));
    EXPECT_EQ(recorded.lastFailure, outcome.failure);
    EXPECT_TRUE(recorded.hasUnreportedFailure());
    EXPECT_FALSE(outcome.failure.contains(kPassphrase));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedScheduledBackup,
    ::testing::Values(FaultCase{"NotSetUp", Fault::notSetUp, "No scheduled backup is set up"},
                      FaultCase{"DestinationMissing", Fault::destinationMissing, "Is the drive connected?"},
                      FaultCase{"DestinationIsAFile", Fault::destinationIsAFile, "Is the drive connected?"},
                      FaultCase{"NoPassphrase", Fault::noPassphrase, "No passphrase for scheduled backups"},
                      FaultCase{"KeyringLocked", Fault::keyringLocked, "The keyring is locked"},
                      FaultCase{"KeyringUnreachable", Fault::keyringUnreachable,
                                "The keyring can't be reached (no such name on the bus)"}),
    [](const auto& testCase) { return testCase.param.description; });

// GIVEN a destination on a small disk that holds an earlier backup and then fills up WHEN the
// scheduled backup runs THEN it fails saying the disk is full, leaves no part of the new backup,
// and the earlier one is still there and whole.
TEST_F(ScheduledBackup, AFullDiskIsReportedAndLeavesTheEarlierBackupsWhole)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small disk needs root";
    SmallDisk disk(destination(), QStringLiteral("2m"));
    if (!disk.mounted())
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    // A photo larger than the room left, so that the backup cannot fit.
    QFile photo(QDir(LibraryLayout::photoDirectory(dataDirectory())).filePath(QStringLiteral("large.png")));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    QByteArray noise(256 * 1024, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    ASSERT_EQ(photo.write(noise), noise.size());
    photo.close();
    const ScheduledBackupOutcome first = runAt(evening(2027, 1, 3));
    ASSERT_TRUE(first.succeeded()) << first.failure.toStdString();
    QFile firstFile(first.file);
    ASSERT_TRUE(firstFile.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = firstFile.readAll();
    firstFile.close();
    ASSERT_TRUE(disk.fillLeaving(64 * 1024));

    const ScheduledBackupOutcome outcome = runAt(evening(2027, 1, 4));

    EXPECT_FALSE(outcome.succeeded());
    EXPECT_TRUE(outcome.failure.contains(QStringLiteral("The disk is full"))) << outcome.failure.toStdString();
    disk.free();
    EXPECT_EQ(destinationFiles(), QStringList{ScheduledBackupName::of(evening(2027, 1, 3))});
    ASSERT_TRUE(firstFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(firstFile.readAll(), firstBytes);
    EXPECT_TRUE(ScheduledBackupStatus::read(dataDirectory()).hasUnreportedFailure());
}

} // namespace
} // namespace calipra::testing

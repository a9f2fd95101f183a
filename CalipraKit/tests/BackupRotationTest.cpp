/*
 * Tests which scheduled backups a rotation policy keeps, how a backup's file name carries its
 * time, and which entries of a folder count as scheduled backups. The rotation cases give plain
 * times; backupsAt turns them into the input and namesAt into the expected names, both through
 * ScheduledBackupName::of. No files are needed for them, as the policy works on names and times
 * alone. Only the folder test touches the disk.
 */
#include "CalipraKit/Schedule/BackupRotation.h"
#include "CalipraKit/Schedule/ScheduledBackupName.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using namespace calipra;

namespace {

// The default hour is the one everyDay uses, so that a kept date written without an hour names the
// same backup.
QDateTime at(int year, int month, int day, int hour = 19)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

QList<BackupRotation::ScheduledBackup> backupsAt(const QList<QDateTime>& times)
{
    QList<BackupRotation::ScheduledBackup> backups;
    for (const QDateTime& time : times)
        backups.append({ScheduledBackupName::of(time), time});
    return backups;
}

QStringList namesAt(const QList<QDateTime>& times)
{
    QStringList names;
    for (const QDateTime& time : times)
        names.append(ScheduledBackupName::of(time));
    // Sorted here and in keptOf, so the comparison does not depend on the order in which backups
    // are listed or removed.
    names.sort();
    return names;
}

// What the rotation keeps: every backup it does not remove.
QStringList keptOf(const QList<BackupRotation::ScheduledBackup>& backups, const RotationPolicy& policy)
{
    // toRemove answers with file names, so the kept ones are found by matching names; two backups
    // of the same second could not be told apart.
    const QStringList removed = BackupRotation::toRemove(backups, policy);
    QStringList kept;
    for (const auto& backup : backups) {
        if (!removed.contains(backup.fileName))
            kept.append(backup.fileName);
    }
    kept.sort();
    return kept;
}

// The description becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores. The policy's numbers count days, weeks and months, in that order.
struct RotationCase {
    std::string description;
    QList<QDateTime> made;
    RotationPolicy policy;
    QList<QDateTime> kept;
};

class Rotation : public ::testing::TestWithParam<RotationCase> { };

// The first day is included: 65 days from 1 November 2026 end on 4 January 2027.
QList<QDateTime> everyDay(const QDate& first, int days)
{
    QList<QDateTime> times;
    for (int day = 0; day < days; ++day)
        times.append(QDateTime(first.addDays(day), QTime(19, 0)));
    return times;
}

TEST_P(Rotation, KeepsExactlyTheNewestOfEachPeriod)
{
    EXPECT_EQ(keptOf(backupsAt(GetParam().made), GetParam().policy), namesAt(GetParam().kept));
}

// In the first case the seven days are 4 January back to 29 December. The four weeks give 4
// January, 3 January, 27 December and 20 December, of which the first two are kept already. Only
// three months have backups, and their newest are 4 January, 31 December and 30 November, so ten
// remain in all. A backup may thus serve several periods at once, and periods without one use up
// none of the count.
INSTANTIATE_TEST_SUITE_P(
    Policies, Rotation,
    ::testing::Values(
        // 2026 has 53 ISO weeks: 28 Dec to 3 Jan is week 53, and 4 Jan 2027 starts week 1.
        RotationCase{"SixtyFiveDaysUnderSevenFourTwelve",
                     everyDay(QDate(2026, 11, 1), 65),
                     {7, 4, 12},
                     {at(2027, 1, 4), at(2027, 1, 3), at(2027, 1, 2), at(2027, 1, 1), at(2026, 12, 31),
                      at(2026, 12, 30), at(2026, 12, 29), at(2026, 12, 27), at(2026, 12, 20), at(2026, 11, 30)}},
        RotationCase{"OnlyTheLastOfADayCounts",
                     {at(2027, 1, 4, 9), at(2027, 1, 4, 13), at(2027, 1, 4, 19), at(2027, 1, 3, 8), at(2027, 1, 3, 18),
                      at(2027, 1, 2)},
                     {2, 0, 0},
                     {at(2027, 1, 4, 19), at(2027, 1, 3, 18)}},
        RotationCase{"DaysWithoutABackupAreNotCounted",
                     {at(2026, 6, 1), at(2026, 8, 15), at(2026, 10, 2), at(2026, 12, 24), at(2027, 1, 4)},
                     {3, 0, 0},
                     {at(2027, 1, 4), at(2026, 12, 24), at(2026, 10, 2)}},
        RotationCase{"MonthsReachBackOverAYear",
                     {at(2025, 12, 1), at(2025, 12, 20), at(2026, 3, 5), at(2026, 3, 6), at(2027, 1, 4)},
                     {0, 0, 2},
                     {at(2027, 1, 4), at(2026, 3, 6)}},
        RotationCase{"TheNewestStaysWhateverThePolicy",
                     {at(2027, 1, 1), at(2027, 1, 2), at(2027, 1, 3)},
                     {0, 0, 0},
                     {at(2027, 1, 3)}},
        RotationCase{"FewerBackupsThanThePolicyKeepsAreAllKept",
                     {at(2027, 1, 3), at(2027, 1, 4)},
                     {7, 4, 12},
                     {at(2027, 1, 3), at(2027, 1, 4)}}),
    [](const auto& testCase) { return testCase.param.description; });

TEST(ScheduledBackupName, ReadsBackTheTimeItWasMadeAndNothingElse)
{
    // 61 seconds after 19:00:00 is 19:01:01, so the minutes and seconds of the name are not zero
    // and losing either would show.
    const QDateTime made = at(2027, 1, 4, 19).addSecs(61);
    EXPECT_EQ(ScheduledBackupName::of(made), "Calipra backup 2027-01-04 190101.clcrypt");
    EXPECT_EQ(ScheduledBackupName::madeAt(ScheduledBackupName::of(made)), made);
    // Near misses: a copy's "(1)", an unfinished .part file, month 13 with day 40, another prefix
    // with a time lacking seconds, and a leading space. The whole name has to match and its date
    // has to exist.
    for (const char* other :
         {"calipra-backup.clcrypt", "Calipra backup 2027-01-04 190000 (1).clcrypt",
          "Calipra backup 2027-01-04 190000.clcrypt.part", "Calipra backup 2027-13-40 190000.clcrypt",
          "Calipra before restore 2027-01-04 1900.clcrypt", " Calipra backup 2027-01-04 190000.clcrypt"})
        EXPECT_FALSE(ScheduledBackupName::madeAt(QString::fromUtf8(other))) << other;
}

// GIVEN a destination that also holds the user's own files, a folder and a link named as scheduled backups are
// WHEN it is listed for rotation THEN only the scheduled backups' regular files are candidates.
TEST(ScheduledBackupFolder, ListsOnlyRegularFilesNamedAsScheduledBackups)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir folder(root.path());
    const QString real = ScheduledBackupName::of(at(2027, 1, 3));
    for (const QString& name : {real, QStringLiteral("calipra-backup.clcrypt"), QStringLiteral("notes.txt")}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The folder and the link carry valid backup names, so only their kind can exclude them. The
    // link leads to an existing regular file, so a listing that judged it by its target would
    // wrongly include it.
    ASSERT_TRUE(folder.mkdir(ScheduledBackupName::of(at(2027, 1, 2))));
    ASSERT_TRUE(QFile::link(folder.filePath("notes.txt"), folder.filePath(ScheduledBackupName::of(at(2027, 1, 1)))));

    const QList<BackupRotation::ScheduledBackup> listed = BackupRotation::inFolder(root.path());

    // Must stop the test when it fails, because first() may not be called on an empty list.
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().fileName, real);
    // The expected time is the one in the name; the file itself is created while the test runs.
    EXPECT_EQ(listed.first().madeAt, at(2027, 1, 3));
}

} // namespace

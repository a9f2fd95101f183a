/*
 * Checks the verify command on backups made by the backup command from a small library, with the
 * passphrase passed on standard input. One test reads the report on an intact backup and compares
 * the folder tree before and after; the other expects a distinct reason for a wrong passphrase and
 * for a shortened file.
 */
#include "CliLibrary.h"

#include "CalipraKit/tests/BackupTestFiles.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

using calipra::testing_files::readBytes;
using calipra::testing_files::tree;
using calipra::testing_files::writeBytes;

class CliVerify : public CliLibrary {
protected:
    [[nodiscard]] QString backupFile() const { return outsideFile("nightly.clcrypt"); }
};

TEST_F(CliVerify, ReportsWhatAnIntactBackupHoldsAndChangesNothing)
{
    succeed({"patients", "add", "A"});
    succeed({"patients", "add", "B"});
    // The photo is put straight into the Library folder and belongs to no patient's series, yet
    // the report below counts it.
    ASSERT_TRUE(writeBytes(QDir(dataDirectory()).filePath("Library/photo.jpg"), "photo bytes"));
    ASSERT_EQ(run({"backup", backupFile()}, "right\n").exitCode, 0);
    // Taken after the backup is made, so that a difference can only come from verify.
    const auto before = tree(QFileInfo(dataDirectory()).path());

    const CliResult verified = run({"verify", backupFile()}, "right\n");

    ASSERT_EQ(verified.exitCode, 0) << verified.standardError.toStdString();
    const QStringList lines = QString::fromUtf8(verified.standardOutput).split('\n', Qt::SkipEmptyParts);
    // Stops the test on a short report, as the lines are indexed below.
    ASSERT_EQ(lines.size(), 6) << verified.standardOutput.toStdString();
    EXPECT_EQ(lines[0], "format version: 3");
    EXPECT_TRUE(lines[1].startsWith("created: 20"));
    EXPECT_EQ(lines.mid(2), QStringList({"patients: 2", "photos: 1", "logos: 0", "manifest: every member matches"}));
    EXPECT_EQ(tree(QFileInfo(dataDirectory()).path()), before) << "the library and everything beside it as it was";
}

TEST_F(CliVerify, ADamagedBackupOrAWrongPassphraseExitsWithTheReason)
{
    succeed({"patients", "add", "A"});
    ASSERT_EQ(run({"backup", backupFile()}, "right\n").exitCode, 0);

    const CliResult wrong = run({"verify", backupFile()}, "wrong\n");
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.standardOutput.isEmpty());
    EXPECT_TRUE(wrong.standardError.contains("wrong passphrase or corrupt file")) << wrong.standardError.toStdString();

    QByteArray damaged = readBytes(backupFile()).value();
    // Cutting off the end while keeping the right passphrase separates this failure from the one
    // above.
    damaged.chop(100);
    ASSERT_TRUE(writeBytes(backupFile(), damaged));
    const CliResult cut = run({"verify", backupFile()}, "right\n");
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_TRUE(cut.standardError.contains("failed its check")) << cut.standardError.toStdString();

    // A missing argument is a usage error with code 2, unlike the failed checks, which exit with
    // 1.
    EXPECT_EQ(run({"verify"}).exitCode, 2) << "no backup named";
}

} // namespace

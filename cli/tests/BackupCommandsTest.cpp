#include "CliLibrary.h"

#include "CalipraKit/tests/BackupTestFiles.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

using calipra::testing_files::readBytes;
using calipra::testing_files::writeBytes;

const QString allRows = QStringLiteral("SELECT * FROM clinics ORDER BY id; SELECT * FROM patients ORDER BY id; "
                                       "SELECT * FROM series ORDER BY id;");

class CliBackup : public CliLibrary {
protected:
    [[nodiscard]] QString backupFile() const { return outsideFile("nightly.clcrypt"); }
    [[nodiscard]] QString photoFile() const { return QDir(dataDirectory()).filePath("Library/photo.jpg"); }
};

TEST_F(CliBackup, RestoreBringsBackWhatTheBackupHeld)
{
    succeed({"patients", "add", "A"});
    succeed({"patients", "add", "B"});
    ASSERT_TRUE(writeBytes(photoFile(), "photo bytes"));
    const QString passphraseFile = outsideFile("passphrase.txt");
    ASSERT_TRUE(writeBytes(passphraseFile, "Grüße aus Wien \r\nsecond line\n"));

    const CliResult backedUp = run({"backup", backupFile(), "--passphrase-file", passphraseFile});
    ASSERT_EQ(backedUp.exitCode, 0) << backedUp.standardError.toStdString();
    EXPECT_TRUE(backedUp.standardOutput.isEmpty());
    const QString rows = query(allRows);
    succeed({"patients", "add", "LATER"});
    ASSERT_TRUE(writeBytes(photoFile(), "edited"));

    // The same passphrase from standard input: the line without its break, trailing space kept.
    const CliResult restored = run({"restore", backupFile()}, "Grüße aus Wien \n");

    ASSERT_EQ(restored.exitCode, 0) << restored.standardError.toStdString();
    EXPECT_EQ(query(allRows), rows);
    EXPECT_EQ(readBytes(photoFile()), QByteArray("photo bytes"));
    EXPECT_EQ(succeed({"patients", "list"}), "A\t\t\nB\t\t\n");
}

struct RefusedBackup {
    const char* description;
    // "BACKUP" stands for a backup made under the passphrase "right".
    QStringList arguments;
    QByteArray standardInput;
    int exitCode;
    const char* message;

    friend void PrintTo(const RefusedBackup& testCase, std::ostream* stream) { *stream << testCase.description; }
};

class CliBackupRefusal : public CliBackup, public ::testing::WithParamInterface<RefusedBackup> {};

TEST_P(CliBackupRefusal, ChangesNothingAndSaysWhy)
{
    succeed({"patients", "add", "A"});
    ASSERT_EQ(run({"backup", backupFile()}, "right\n").exitCode, 0);
    succeed({"patients", "add", "LATER"});
    const QString rows = query(allRows);
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings("BACKUP", backupFile());

    const CliResult result = run(arguments, GetParam().standardInput);

    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    EXPECT_TRUE(result.standardError.contains(GetParam().message)) << result.standardError.toStdString();
    EXPECT_EQ(query(allRows), rows);
}

INSTANTIATE_TEST_SUITE_P(
    CliBackup, CliBackupRefusal,
    ::testing::Values(RefusedBackup{"wrongPassphrase",
                                    {"restore", "BACKUP"},
                                    "wrong\n",
                                    1,
                                    "Couldn't restore — wrong passphrase or corrupt file."},
                      RefusedBackup{"emptyStandardInput", {"backup", "BACKUP"}, "", 1, "the passphrase is empty"},
                      RefusedBackup{"emptyFirstLine", {"restore", "BACKUP"}, "\nright\n", 1, "the passphrase is empty"},
                      RefusedBackup{"missingPassphraseFile",
                                    {"restore", "BACKUP", "--passphrase-file", "/nonexistent/pass"},
                                    "",
                                    1,
                                    "cannot read the passphrase file"},
                      RefusedBackup{
                          "passphraseAsArgument", {"backup", "BACKUP", "--passphrase", "right"}, "right\n", 2, "usage"},
                      RefusedBackup{"unwritableDestination",
                                    {"backup", "/nonexistent/folder/out.clcrypt"},
                                    "right\n",
                                    1,
                                    "Couldn't create encrypted backup."}),
    [](const ::testing::TestParamInfo<RefusedBackup>& testCase) { return std::string(testCase.param.description); });

} // namespace

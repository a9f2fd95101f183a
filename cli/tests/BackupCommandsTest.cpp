/*
 * Runs the backup and restore commands of calipra-cli against a real library and compares rows,
 * photo bytes, exit codes and messages before and after. Most tests follow one path: fill the
 * library, back it up, change it, restore, then check which state is there. Others give restore an
 * archive with a bad member, a named pipe or a link in the photo folder, or take backups while a
 * Python process writes to the database. A table of refused commands closes the file, each of
 * which must leave the rows untouched.
 */
#include "CliLibrary.h"

#include "CalipraKit/tests/BackupTestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace {

using calipra::testing_files::archiveOf;
using calipra::testing_files::readBytes;
using calipra::testing_files::tree;
using calipra::testing_files::writeBytes;
using calipra::testing_files::writeEncryptedArchive;

// The fixed order by id makes two dumps comparable as plain text, whatever order the rows are
// stored in.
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
    // The first line ends in CRLF and a second line follows. The restore below gives that first
    // line with a bare LF, so neither the carriage return nor the second line may become part of
    // the passphrase.
    ASSERT_TRUE(writeBytes(passphraseFile, "Grüße aus Wien \r\nsecond line\n"));

    const CliResult backedUp = run({"backup", backupFile(), "--passphrase-file", passphraseFile});
    ASSERT_EQ(backedUp.exitCode, 0) << backedUp.standardError.toStdString();
    EXPECT_TRUE(backedUp.standardOutput.isEmpty());
    // Taken after the backup and before LATER is added, so this is the state the restore has to
    // bring back.
    const QString rows = query(allRows);
    succeed({"patients", "add", "LATER"});
    ASSERT_TRUE(writeBytes(photoFile(), "edited"));

    // The same passphrase from standard input: the line without its break, trailing space kept.
    const CliResult restored = run({"restore", backupFile()}, "Grüße aus Wien \n");

    ASSERT_EQ(restored.exitCode, 0) << restored.standardError.toStdString();
    EXPECT_EQ(query(allRows), rows);
    EXPECT_EQ(readBytes(photoFile()), QByteArray("photo bytes"));
    // Each patient prints as its code and two tab-separated fields, empty here because the
    // patients were added with a code alone.
    EXPECT_EQ(succeed({"patients", "list"}), "A\t\t\nB\t\t\n");
}

TEST_F(CliBackup, RestoreKeepsTheLibraryItReplacesAndSaysWhere)
{
    succeed({"patients", "add", "A"});
    ASSERT_EQ(run({"backup", backupFile()}, "right\n").exitCode, 0);
    succeed({"patients", "add", "LATER"});
    // Includes LATER, which the backup lacks, so these rows can come back at the end only from the
    // library that the restore set aside.
    const QString rows = query(allRows);

    const CliResult restored = run({"restore", backupFile()}, "right\n");

    ASSERT_EQ(restored.exitCode, 0) << restored.standardError.toStdString();
    const QDir beside = QFileInfo(dataDirectory()).dir();
    // The kept library lies next to the data directory and carries its name; the wildcard covers
    // the part of the file name that varies.
    const QStringList kept = beside.entryList({QFileInfo(dataDirectory()).fileName() + " before restore *.clcrypt"});
    // Exactly one match is required, which also makes kept[0] valid below.
    ASSERT_EQ(kept.size(), 1) << beside.entryList().join(' ').toStdString();
    EXPECT_TRUE(QString::fromUtf8(restored.standardError)
                    .contains("The library it replaced is kept in “" + beside.filePath(kept[0])))
        << restored.standardError.toStdString();
    EXPECT_EQ(succeed({"patients", "list"}), "A\t\t\n");
    // The kept library is a backup like any other, under the same passphrase.
    ASSERT_EQ(run({"restore", beside.filePath(kept[0])}, "right\n").exitCode, 0);
    EXPECT_EQ(query(allRows), rows);
}

TEST_F(CliBackup, RestoreLeavesALinkInThePhotoFolderAloneAndSaysSo)
{
    succeed({"patients", "add", "A"});
    ASSERT_TRUE(writeBytes(photoFile(), "photo bytes"));
    ASSERT_EQ(run({"backup", backupFile()}, "right\n").exitCode, 0);
    const QString outside = outsideFile("outside.jpg");
    ASSERT_TRUE(writeBytes(outside, "not in the library"));
    ASSERT_TRUE(QFile::remove(photoFile()));
    // The link takes the path of a photo in the backup. A restore that wrote through it would
    // overwrite a file outside the library.
    ASSERT_TRUE(QFile::link(outside, photoFile()));

    const CliResult restored = run({"restore", backupFile()}, "right\n");

    ASSERT_EQ(restored.exitCode, 0) << restored.standardError.toStdString();
    EXPECT_TRUE(restored.standardError.contains("left as they were: photo.jpg"))
        << restored.standardError.toStdString();
    // Both halves matter: the link must still be a link to the same target, and the target must
    // keep its own bytes.
    EXPECT_EQ(QFileInfo(photoFile()).symLinkTarget(), outside);
    EXPECT_EQ(readBytes(outside), QByteArray("not in the library"));
}

TEST_F(CliBackup, RestoreRefusesAMemberItCannotRestoreAndNamesIt)
{
    succeed({"patients", "add", "A"});
    ASSERT_TRUE(writeBytes(photoFile(), "photo bytes"));
    // A real database goes into the handmade archive, so that the refusal comes from the member's
    // path and not from a broken database.
    const std::optional<QByteArray> database = readBytes(QDir(dataDirectory()).filePath("calipra.sqlite"));
    ASSERT_TRUE(database.has_value());
    // "lib/../escaped" would climb out of the photo folder. The good member "lib/new.jpg" stands
    // before it, to show that nothing is restored piecemeal.
    ASSERT_TRUE(writeEncryptedArchive(
        backupFile(), archiveOf({{"db/calipra.sqlite", *database}, {"lib/new.jpg", "new"}, {"lib/../escaped", "x"}}),
        "right"));
    const QMap<QString, QByteArray> before = tree(dataDirectory());

    const CliResult restored = run({"restore", backupFile()}, "right\n");

    EXPECT_EQ(restored.exitCode, 1);
    EXPECT_TRUE(restored.standardError.contains("the backup holds “lib/../escaped”"))
        << restored.standardError.toStdString();
    EXPECT_FALSE(restored.standardError.contains("Backup restored."));
    // Compares paths and bytes of the whole data directory, so a leftover "new.jpg" would fail
    // here too.
    EXPECT_EQ(tree(dataDirectory()), before);
}

TEST_F(CliBackup, RestoreFromANamedPipeIsRefusedAtOnce)
{
    succeed({"patients", "add", "A"});
    const QString pipe = outsideFile("backup.clcrypt");
    // Opening a pipe for reading normally blocks until someone opens it for writing, and here
    // nobody does.
    ASSERT_EQ(QProcess::execute("mkfifo", {pipe}), 0);
    // Started directly so that the test can set its own limit of 20 seconds and kill a restore
    // that hangs.
    QProcess restore;
    restore.start(CALIPRA_CLI_PATH, {"--data-dir", dataDirectory(), "--settings", settingsFile(), "restore", pipe});
    restore.write("right\n");
    restore.closeWriteChannel();

    const bool ended = restore.waitForFinished(20000);
    // The process is ended before the assertion, which would otherwise return while it is still
    // running.
    if (!ended) {
        restore.kill();
        restore.waitForFinished();
    }

    ASSERT_TRUE(ended) << "the restore waited for a writer to the pipe";
    EXPECT_EQ(restore.exitCode(), 1);
    EXPECT_TRUE(restore.readAllStandardError().contains("the backup file cannot be read"));
    EXPECT_EQ(succeed({"patients", "list"}), "A\t\t\n");
}

// Another process writes the library in a loop, as a second window or a script would, leaving
// readers the short pauses any real writer leaves.
class LibraryWriter {
public:
    // Each round is one transaction: a new patient W1, W2 and so on, plus 1200 fresh hex
    // characters in the notes of patient A. "with db" commits both or rolls both back. An
    // OperationalError, such as a lock held beyond the 5 second timeout, is skipped so the loop
    // goes on; other exceptions end the process and show up in errors().
    explicit LibraryWriter(const QString& databasePath)
    {
        m_python.start(
            QStringLiteral("python3"),
            {"-c",
             "import sqlite3, sys, time\n"
             "db = sqlite3.connect(sys.argv[1], timeout=5)\n"
             "round = 0\n"
             "while True:\n"
             "    round += 1\n"
             "    try:\n"
             "        with db:\n"
             "            db.execute(\"INSERT INTO patients (id, code, createdAt) "
             "VALUES (hex(randomblob(16)), ?, ?)\", ('W%d' % round, round))\n"
             "            db.execute(\"UPDATE patients SET notes = hex(randomblob(600)) WHERE code = 'A'\")\n"
             "    except sqlite3.OperationalError:\n"
             "        pass\n"
             "    time.sleep(0.002)\n",
             databasePath});
        m_python.waitForStarted();
    }
    LibraryWriter(const LibraryWriter&) = delete;
    LibraryWriter& operator=(const LibraryWriter&) = delete;
    // The script has no exit of its own, so it is killed; the wait makes sure it is gone before
    // the destructor returns.
    ~LibraryWriter()
    {
        m_python.kill();
        m_python.waitForFinished();
    }
    [[nodiscard]] bool writing() const { return m_python.state() == QProcess::Running; }
    // Reading drains the channel, so a second call returns just what arrived since the first.
    [[nodiscard]] std::string errors() { return m_python.readAllStandardError().toStdString(); }

private:
    QProcess m_python;
};

TEST_F(CliBackup, BackupsTakenWhileAnotherProcessWritesRestoreToIntactDatabases)
{
    succeed({"patients", "add", "A"});
    ASSERT_TRUE(writeBytes(photoFile(), "photo bytes"));
    // Started once patient A exists, because the UPDATE in the script would otherwise match no
    // row.
    LibraryWriter writer(QDir(dataDirectory()).filePath("calipra.sqlite"));

    for (int backup = 0; backup < 8; ++backup) {
        const QString file = outsideFile(QString("during-%1.clcrypt").arg(backup));
        const CliResult backedUp = run({"backup", file}, "right\n");
        ASSERT_EQ(backedUp.exitCode, 0) << backedUp.standardError.toStdString();
        const QString restoredDirectory = outsideFile(QString("restored-%1").arg(backup));
        const CliResult restored
            = runCli({"--data-dir", restoredDirectory, "--settings", settingsFile(), "restore", file}, "right\n");
        ASSERT_EQ(restored.exitCode, 0) << restored.standardError.toStdString();
        // The sqlite3 shell judges the restored file independently of calipra-cli. A copy that
        // mixed pages from before and after a write could fail this check.
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     {"-batch", QDir(restoredDirectory).filePath("calipra.sqlite"), "PRAGMA integrity_check"});
        ASSERT_TRUE(sqlite.waitForFinished(30000));
        EXPECT_EQ(sqlite.readAllStandardOutput().trimmed(), "ok") << "backup " << backup;
    }
    // A writer that died early would have left the backups without competition, so its survival is
    // part of the result.
    EXPECT_TRUE(writer.writing()) << "the writer stopped: " << writer.errors();
}

// One command that must fail, with the input it gets, the exit code and a piece of the message
// expected on standard error. In the table, code 2 goes with wrong usage and code 1 with the other
// refusals.
struct RefusedBackup {
    const char* description;
    // "BACKUP" stands for a backup made under the passphrase "right".
    QStringList arguments;
    QByteArray standardInput;
    int exitCode;
    const char* message;

    // GoogleTest finds this by argument-dependent lookup and prints the description instead of the
    // raw bytes of the struct.
    friend void PrintTo(const RefusedBackup& testCase, std::ostream* stream) { *stream << testCase.description; }
};

class CliBackupRefusal : public CliBackup, public ::testing::WithParamInterface<RefusedBackup> { };

TEST_P(CliBackupRefusal, ChangesNothingAndSaysWhy)
{
    succeed({"patients", "add", "A"});
    ASSERT_EQ(run({"backup", backupFile()}, "right\n").exitCode, 0);
    // Makes the library differ from the backup, so that a restore which went ahead despite the
    // refusal would drop LATER and change the rows.
    succeed({"patients", "add", "LATER"});
    const QString rows = query(allRows);
    QStringList arguments = GetParam().arguments;
    // Replaces the text inside each argument and is case-sensitive, so the command word "backup"
    // stays as it is.
    arguments.replaceInStrings("BACKUP", backupFile());

    const CliResult result = run(arguments, GetParam().standardInput);

    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    EXPECT_TRUE(result.standardError.contains(GetParam().message)) << result.standardError.toStdString();
    EXPECT_EQ(query(allRows), rows);
}

// "emptyFirstLine" has the right passphrase on its second line, to show that an empty first line
// is not skipped. "passphraseAsArgument" gives the right one on standard input as well, so the
// refusal can only come from the option. The descriptions double as test names and must therefore
// be unique and made of letters and digits.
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

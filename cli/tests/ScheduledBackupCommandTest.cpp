/*
 * Runs the scheduled backup through the command line on a temporary library and a private keyring,
 * once with everything in place and once for each of several faults. The fixture builds the
 * library, the destination and the settings file, and a test then stores the passphrase, breaks
 * something if it needs to, and runs the command. The outcome is read from the command's output,
 * from the files in the destination and from the status file in the library's folder. The
 * passphrase has to be stored before the keyring is locked or stopped.
 */
#include "CliRunner.h"

#include "Calipra/tests/PrivateSecretService.h"
#include "CalipraKit/tests/AgeAtTerminal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

using calipra::testing::PrivateSecretService;

// It has no newline at its end; the restore below adds one when it writes the passphrase to a
// file.
const QByteArray kPassphrase = "evening run 19:00";

// The command the user's timer runs, on a library of one patient, with its settings file naming a
// destination and its passphrase stored in GNOME Keyring on a private bus by secret-tool.
class ScheduledBackupCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // Skipping in SetUp also keeps the test's body from running, so a machine without the
        // daemons reports a skip and no failure.
        if (!m_keyring.running())
            GTEST_SKIP() << "gnome-keyring-daemon and dbus-daemon are needed (scripts/install-deps installs them)";
        ASSERT_TRUE(QDir().mkpath(destination()));
        ASSERT_EQ(run({"patients", "add", "P1"}).exitCode, 0);
        // Only the daily rule keeps anything here, so which backups survive the rotation can be
        // told exactly.
        writeSettings(QJsonObject{{"backupScheduleEnabled", true},
                                  {"backupDestination", destination()},
                                  {"backupKeepDaily", 2},
                                  {"backupKeepWeekly", 0},
                                  {"backupKeepMonthly", 0}});
    }

    [[nodiscard]] QString dataDirectory() const { return m_root.filePath("library"); }
    // Two levels deep, so that a fault can take away the parent folder too.
    [[nodiscard]] QString destination() const { return m_root.filePath("share/backups"); }

    void writeSettings(const QJsonObject& settings) const
    {
        // The file is flushed when it goes out of scope, before a command can read it.
        QFile file(m_root.filePath("settings.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(settings).toJson());
    }

    // Stores the passphrase as another Secret Service client would, under the application's schema.
    void storePassphrase() const
    {
        // secret-tool takes the secret from standard input. The library's path is one of the
        // attributes, which ties the entry to this library.
        const CliResult stored = runProgram(
            "secret-tool",
            {"store", "--label=test", "xdg:schema", "org.calipra.Calipra.ScheduledBackup", "library", dataDirectory()},
            kPassphrase, m_keyring.environment());
        ASSERT_EQ(stored.exitCode, 0) << stored.standardError.toStdString();
    }

    CliResult run(const QStringList& arguments) const
    {
        // Library, settings and bus are all named explicitly, so a run doesn't touch those of the
        // person running the tests.
        return runCli(QStringList{"--data-dir", dataDirectory(), "--settings", m_root.filePath("settings.json")}
                          + arguments,
                      {}, m_keyring.environment());
    }

    void putInDestination(const QString& name) const
    {
        QFile file(QDir(destination()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // This is no real backup, so the rotation has to manage without decrypting the older
        // files.
        file.write("older");
    }

    [[nodiscard]] QStringList destinationFiles() const
    {
        // Hidden files are listed too, so a leftover under a dotted name would break the exact
        // comparisons below.
        QStringList names = QDir(destination()).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }

    [[nodiscard]] QJsonObject status() const
    {
        QFile file(QDir(dataDirectory()).filePath("scheduled-backup.json"));
        // A function that returns a value can't use ASSERT. If the file is missing, the object is
        // empty and its values read as "" or false.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    QTemporaryDir m_root;
    PrivateSecretService m_keyring;
};

// GIVEN older scheduled backups and a file of the user's in the destination WHEN the timer's
// command runs THEN it prints the new backup, which restores the library with the keyring's
// passphrase, and of the older ones keeps only the newest (two days are kept), the user's file too.
TEST_F(ScheduledBackupCommand, BacksUpWithTheKeyringPassphraseAndRotates)
{
    storePassphrase();
    for (const char* name : {"Calipra backup 2026-01-01 190000.clcrypt", "Calipra backup 2026-01-02 190000.clcrypt",
                             "Calipra backup 2026-01-03 190000.clcrypt", "mine.txt"})
        putInDestination(QString::fromUtf8(name));

    const CliResult result = run({"backup", "--scheduled"});

    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString written = QString::fromUtf8(result.standardOutput).split('\n').value(0);
    EXPECT_TRUE(written.startsWith(destination() + "/Calipra backup ")) << written.toStdString();
    // Of two days kept, the new backup takes one and 2026-01-03 the other, so 01-01 and 01-02 go.
    // The new name sorts after 2026-01-03 because its date is later, and "mine.txt" comes last
    // because capitals sort first.
    EXPECT_EQ(destinationFiles(),
              (QStringList{"Calipra backup 2026-01-03 190000.clcrypt", QFileInfo(written).fileName(), "mine.txt"}));
    EXPECT_FALSE(result.standardOutput.contains(kPassphrase) || result.standardError.contains(kPassphrase));
    EXPECT_FALSE(status().value("lastSuccessAt").toString().isEmpty());

    QFile passphraseFile(m_root.filePath("passphrase"));
    ASSERT_TRUE(passphraseFile.open(QIODevice::WriteOnly));
    passphraseFile.write(kPassphrase + "\n");
    // Closed here so that the bytes are on disk before the restore, another process, reads them.
    passphraseFile.close();
    // A separate library and settings file, so that P1 can only have come out of the backup.
    const QStringList elsewhere{"--data-dir", m_root.filePath("elsewhere"), "--settings",
                                m_root.filePath("other.json")};
    const CliResult restored
        = runCli(elsewhere + QStringList{"restore", written, "--passphrase-file", passphraseFile.fileName()});
    ASSERT_EQ(restored.exitCode, 0) << restored.standardError.toStdString();
    EXPECT_EQ(runCli(elsewhere + QStringList{"patients", "list"}).standardOutput.trimmed(), "P1");

    // The preferences travel with it, for a new computer and for reading without this application.
    const QString preferences = m_root.filePath("preferences-in-backup.json");
    // age asks for a passphrase at a terminal only, hence the helper. The arguments after the
    // script start at $0, so $0 is the backup and $1 the file to write; the quotes are needed for
    // the spaces in the backup's name.
    ASSERT_TRUE(calipra::runShellAtTerminal(QString::fromUtf8(kPassphrase),
                                            R"(age -d "$0" | tar -xO Preferences/Calipra.json > "$1")",
                                            {written, preferences}));
    QFile held(preferences);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QJsonDocument::fromJson(held.readAll()).object().value("backupScheduleEnabled").toBool());
}

enum class Fault { destinationMissing, noPassphrase, keyringLocked, noKeyring };

struct FaultCase {
    std::string description;
    Fault fault;
    // A part of the message expected on standard error.
    QString reason;
};

class FailingScheduledBackupCommand : public ScheduledBackupCommand,
                                      public ::testing::WithParamInterface<FaultCase> { };

// GIVEN a fault WHEN the timer's command runs THEN it exits 1 with the reason on stderr, writes no
// backup and records the failure for the window's next start.
TEST_P(FailingScheduledBackupCommand, ExitsOneWithTheReasonAndRecordsIt)
{
    // The other faults get a stored passphrase, so that the fault is the only thing that can stop
    // the backup.
    if (GetParam().fault != Fault::noPassphrase)
        storePassphrase();
    switch (GetParam().fault) {
    case Fault::destinationMissing:
        ASSERT_TRUE(QDir(m_root.filePath("share")).removeRecursively());
        break;
    case Fault::keyringLocked:
        ASSERT_TRUE(m_keyring.lock());
        break;
    case Fault::noKeyring:
        m_keyring.stopKeyring();
        break;
    case Fault::noPassphrase:
        break;
    }

    const CliResult result = run({"backup", "--scheduled"});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardError.contains(GetParam().reason.toUtf8())) << result.standardError.toStdString();
    EXPECT_TRUE(destinationFiles().isEmpty());
    // The check above also passes when the folder doesn't exist, so this one makes sure that the
    // command didn't create a missing destination.
    EXPECT_FALSE(QFileInfo::exists(destination()) && GetParam().fault == Fault::destinationMissing);
    // Standard error is a prefix, ": " and the reason with a newline. From "name: No drive\n" the
    // cut at the first ": " leaves "No drive\n", which must equal the recorded reason plus a
    // newline; later colons stay in the text.
    EXPECT_EQ(status().value("lastFailure").toString().toUtf8() + "\n",
              result.standardError.mid(result.standardError.indexOf(": ") + 2));
    EXPECT_FALSE(status().value("failureReported").toBool());
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingScheduledBackupCommand,
                         ::testing::Values(FaultCase{"DestinationMissing", Fault::destinationMissing,
                                                     "is not there. Is the drive connected?"},
                                           FaultCase{"NoPassphrase", Fault::noPassphrase,
                                                     "No passphrase for scheduled backups"},
                                           FaultCase{"KeyringLocked", Fault::keyringLocked, "The keyring is locked"},
                                           FaultCase{"NoKeyring", Fault::noKeyring, "The keyring can't be reached"}),
                         [](const auto& testCase) { return testCase.param.description; });

} // namespace

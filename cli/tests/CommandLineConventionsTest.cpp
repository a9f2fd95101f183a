#include "CliLibrary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

struct HelpCase {
    QStringList arguments;
    int exitCode;
    // Found on standard output when the exit code is 0, on standard error otherwise.
    QString expected;
};

// Help goes to standard output with exit 0; a command line that is not understood says how it
// would be and exits 2, on standard error.
TEST_F(CliLibrary, HelpFormsAndUsageErrors)
{
    const QList<HelpCase> cases{
        {{"--help"}, 0, "commands:"},
        {{"help"}, 0, "commands:"},
        {{"help", "patients"}, 0, "usage: calipra-cli patients list [--json] [--trash] | add [CODE]"},
        {{"patients", "--help"}, 0, "the patients of the active clinic and its trash"},
        {{"export", "-h"}, 0, "before-after CODE A B -o FILE"},
        {{"help", "no-such-command"}, 2, "unknown command 'no-such-command'"},
        {{"no-such-command"}, 2, "unknown command 'no-such-command'"},
        {{"patients", "bogus"}, 2, "calipra-cli help patients tells more"},
        {{"stages"}, 2, "usage: calipra-cli stages list CODE [--json]"},
        {{}, 2, "see --help"},
    };
    for (const HelpCase& help : cases) {
        const CliResult result = run(help.arguments);
        const QString said = QString::fromUtf8(help.exitCode == 0 ? result.standardOutput : result.standardError);
        EXPECT_EQ(result.exitCode, help.exitCode) << help.arguments.join(' ').toStdString();
        EXPECT_TRUE(said.contains(help.expected))
            << help.arguments.join(' ').toStdString() << ": " << said.toStdString();
    }
}

// calipra-cli runs quick commands itself and hands the others to the library program beside it;
// without that program it says so instead of failing some other way.
TEST(CliPrograms, AQuickCommandRunsAloneAndALibraryCommandNamesTheMissingProgram)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString alone = folder.filePath(QStringLiteral("calipra-cli"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CALIPRA_CLI_PATH), alone));

    const CliResult slots = runProgram(alone, {QStringLiteral("slots")});
    EXPECT_EQ(slots.exitCode, 0);
    EXPECT_TRUE(slots.standardOutput.contains("intraoralFrontal"));

    const CliResult patients
        = runProgram(alone, {QStringLiteral("--data-dir"), folder.filePath(QStringLiteral("library")),
                             QStringLiteral("patients"), QStringLiteral("list")});
    EXPECT_EQ(patients.exitCode, 1);
    EXPECT_TRUE(patients.standardError.contains("calipra-cli-library")) << patients.standardError.toStdString();
    EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("library"))).exists());
}

// Every listing gives JSON when asked to, for scripts.
TEST_F(CliLibrary, EveryListingSpeaksJson)
{
    ASSERT_EQ(run({"patients", "add", "JSON-1"}).exitCode, 0);
    const QList<QStringList> listings{
        {"clinics", "list", "--json"},
        {"patients", "list", "--json"},
        {"patients", "list", "--trash", "--json"},
        {"stages", "list", "JSON-1", "--json"},
        {"series", "JSON-1", "--json"},
        {"progress", "--json"},
        {"slots"},
        {"templates"},
    };
    for (const QStringList& listing : listings) {
        const CliResult result = run(listing);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(result.standardOutput, &error);
        EXPECT_EQ(result.exitCode, 0) << listing.join(' ').toStdString();
        EXPECT_EQ(error.error, QJsonParseError::NoError) << listing.join(' ').toStdString();
        EXPECT_FALSE(document.isNull()) << listing.join(' ').toStdString();
    }
}

} // namespace

namespace {

const QString kPhoto = QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/camera-nikon-d90-intraoralFrontal.jpg");

// GIVEN a batch export of three patients, a backup and a restore, THEN their progress goes to
// standard error: a bar redrawn in place on a terminal (a pseudo-terminal from `script`), plain
// lines without carriage returns in a log.
TEST_F(CliLibrary, LongCommandsShowProgressOnATerminalAndInALog)
{
    for (const QString code : {"P1", "P2", "P3"}) {
        ASSERT_EQ(run({"patients", "add", code}).exitCode, 0);
        ASSERT_EQ(run({"import", code, kPhoto, "--slot", "intraoralFrontal"}).exitCode, 0);
    }
    const QString logged = dataDirectory() + "/../logged";
    const QString onTerminal = dataDirectory() + "/../terminal";
    ASSERT_TRUE(QDir().mkpath(logged) && QDir().mkpath(onTerminal));

    const CliResult log = run({"export", "batch-all", logged});
    EXPECT_EQ(log.exitCode, 0);
    EXPECT_TRUE(log.standardError.contains("Exporting 3/3\n")) << log.standardError.toStdString();
    EXPECT_FALSE(log.standardError.contains('\r'));

    // Backups and restores count in percent of their bytes.
    const QString backup = dataDirectory() + "/../progress.clcrypt";
    const CliResult backedUp = run({"backup", backup}, "passphrase\n");
    EXPECT_EQ(backedUp.exitCode, 0);
    EXPECT_TRUE(backedUp.standardError.contains("Saving backup…   0%\n")) << backedUp.standardError.toStdString();
    EXPECT_TRUE(backedUp.standardError.contains("Saving backup… 100%\n")) << backedUp.standardError.toStdString();
    const CliResult restored = run({"restore", backup}, "passphrase\n");
    EXPECT_EQ(restored.exitCode, 0);
    EXPECT_TRUE(restored.standardError.contains("Restoring backup… 100%\n")) << restored.standardError.toStdString();
    EXPECT_FALSE((backedUp.standardError + restored.standardError).contains('\r'));

    const QStringList command{CALIPRA_CLI_PATH, "--data-dir", dataDirectory(), "--settings",
                              settingsFile(),   "export",     "batch-all",     onTerminal};
    QStringList quoted;
    for (const QString& argument : command)
        quoted << "'" + argument + "'";
    const CliResult terminal = runProgram("script", {"-qefc", quoted.join(' '), "/dev/null"});
    EXPECT_EQ(terminal.exitCode, 0);
    EXPECT_TRUE(terminal.standardOutput.contains("\rExporting [")) << terminal.standardOutput.toStdString();
    EXPECT_TRUE(terminal.standardOutput.contains("] 3/3")) << terminal.standardOutput.toStdString();
}

} // namespace

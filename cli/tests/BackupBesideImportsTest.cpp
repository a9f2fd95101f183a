/*
 * Checks that backups stay complete while a second process keeps replacing photos in the same
 * library. A bash loop imports into slots that are already filled, and meanwhile the test makes a
 * backup, restores it into a fresh data directory and runs check on the result. The two sides
 * signal through two files: the loop ends once the stop file exists, and the count file grows by
 * one byte for each import that succeeds.
 */
#include "CliLibrary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace {

const QStringList replacedSlots{"intraoralFrontal", "buccalRight", "buccalLeft", "occlusalUpper"};
// The two photos take turns in each slot, so consecutive imports into it bring different pictures.
const QStringList photos{CALIPRA_REAL_PHOTO_DIR "/camera-nikon-d90-intraoralFrontal.jpg",
                         "/usr/lib/python3/dist-packages/skimage/data/astronaut.png"};

// Whichever limit is reached first ends the test loop. The time is checked between rounds, so the
// last round may run past it.
constexpr int kBackups = 30;
constexpr qint64 kLoopMilliseconds = 150000;

// calipra-cli in a second process importing into filled slots without pause, as a script
// re-importing a patient's photos would: every import replaces the slot's photo file by a new one.
class ReimportLoop {
public:
    ReimportLoop(const QStringList& libraryOptions, const QString& stopFile, const QString& countFile)
        : m_stopFile(stopFile)
    {
        // After shift 3, "$@" holds just the library options, which go before the import command.
        // The bare echo writes one newline per successful import, so the size of the count file is
        // the number of imports.
        const QString script
            = "cli=$1; stop=$2; count=$3; shift 3\n"
              "while [ ! -e \"$stop\" ]; do\n"
              "  for slot in "
              + replacedSlots.join(' ')
              + "; do\n"
                "    for photo in \""
              + photos.join("\" \"")
              + "\"; do\n"
                "      \"$cli\" \"$@\" import P1 \"$photo\" --slot \"$slot\" >/dev/null && echo >> \"$count\"\n"
                "    done\n"
                "  done\n"
                "done\n";
        // With bash -c the first argument after the script becomes $0; "reimport" fills that place
        // so that the CLI path arrives as $1.
        m_shell.start("bash",
                      QStringList{"-c", script, "reimport", CALIPRA_CLI_PATH, stopFile, countFile} + libraryOptions);
        m_shell.waitForStarted();
    }
    ReimportLoop(const ReimportLoop&) = delete;
    ReimportLoop& operator=(const ReimportLoop&) = delete;
    ~ReimportLoop() { stop(); }

    // Runs twice when the test calls it and the destructor follows; the second call returns at the
    // state check.
    void stop()
    {
        if (m_shell.state() == QProcess::NotRunning)
            return;
        // The script looks for this file just before each full pass, so up to 4 slots x 2 photos =
        // 8 imports may still finish, hence the long wait.
        QFile(m_stopFile).open(QIODevice::WriteOnly);
        if (!m_shell.waitForFinished(60000)) {
            m_shell.kill();
            m_shell.waitForFinished();
        }
    }
    [[nodiscard]] bool running() const { return m_shell.state() == QProcess::Running; }

private:
    QString m_stopFile;
    QProcess m_shell;
};

class BackupBesideImports : public CliLibrary {
protected:
    [[nodiscard]] QStringList libraryOptions() const
    {
        return {"--data-dir", dataDirectory(), "--settings", settingsFile()};
    }

    // Imports finished so far by the loop.
    [[nodiscard]] qint64 importsDone() const { return QFileInfo(outsideFile("imports")).size(); }
};

TEST_F(BackupBesideImports, EveryBackupRestoresToALibraryWithEveryPhotoItsDatabaseNames)
{
    succeed({"patients", "add", "P1"});
    for (const QString& slot : replacedSlots)
        succeed({"import", "P1", photos.first(), "--slot", slot});
    // A failed ASSERT returns from the test early; the loop's destructor then still ends the
    // shell.
    ReimportLoop loop(libraryOptions(), outsideFile("stop"), outsideFile("imports"));
    QElapsedTimer clock;
    clock.start();
    const qint64 importsBefore = importsDone();

    int backups = 0;
    for (; backups < kBackups && clock.elapsed() < kLoopMilliseconds; ++backups) {
        const QString backup = outsideFile(QString("during-%1.clcrypt").arg(backups));
        const CliResult backedUp = run({"backup", backup}, "right\n");
        ASSERT_EQ(backedUp.exitCode, 0) << "backup " << backups << ": " << backedUp.standardError.toStdString();
        // A new directory for each round, so a photo restored earlier cannot hide one missing from
        // this backup.
        const QStringList restoredLibrary{"--data-dir", outsideFile(QString("restored-%1").arg(backups)), "--settings",
                                          outsideFile("restored-settings.json")};
        const CliResult restored = runCli(restoredLibrary + QStringList{"restore", backup}, "right\n");
        ASSERT_EQ(restored.exitCode, 0) << restored.standardError.toStdString();

        // A photo replaced while the backup ran may come back as an orphan; none may be missing.
        const CliResult checked = runCli(restoredLibrary + QStringList{"check"});
        EXPECT_TRUE(checked.standardOutput.startsWith("integrity: ok\n")) << checked.standardOutput.toStdString();
        EXPECT_FALSE(checked.standardOutput.contains("missing file:")) << "backup " << backups << ":\n"
                                                                       << checked.standardOutput.toStdString();
        // If the shell had ended, the remaining backups would run against an idle library and
        // prove nothing.
        ASSERT_TRUE(loop.running());
    }
    loop.stop();

    EXPECT_GE(backups, 10) << "too few backups in the time";
    // Asks for at least one finished import per backup on average: 30 backups need 30 new bytes in
    // the count file.
    EXPECT_GE(importsDone() - importsBefore, backups) << "the photos were hardly replaced meanwhile";
}

} // namespace

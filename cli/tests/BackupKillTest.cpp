#include "CliLibrary.h"

#include "CalipraKit/tests/BackupTestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QThread>

#include <random>

#include <csignal>

namespace {

using calipra::testing_files::readBytes;
using calipra::testing_files::tree;
using calipra::testing_files::writeBytes;

// What a library holds as a user sees it: its patients and the bytes of its photos.
struct LibraryState {
    QString patients;
    QMap<QString, QByteArray> photos;

    bool operator==(const LibraryState&) const = default;
};

constexpr int killsPerCommand = 30;
constexpr unsigned seed = 20261214;

// Copies a folder's files and sub-folders; false when one cannot be copied.
bool copyTree(const QString& from, const QString& to)
{
    QDirIterator entries(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    if (!QDir().mkpath(to))
        return false;
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(entry.filePath()));
        if (entry.isDir() ? !QDir().mkpath(target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// calipra-cli killed with signal 9 at seeded random moments of a backup or restore; after each kill
// the next start must find the old library or the new one, whole, and no work file.
class BackupKill : public CliLibrary {
protected:
    void SetUp() override
    {
        CliLibrary::SetUp();
        ASSERT_TRUE(writeBytes(passphraseFile(), "kill test\n"));
        succeed({"patients", "add", "A"});
        succeed({"patients", "add", "B"});
        std::mt19937 random(seed);
        for (int index = 0; index < 6; ++index)
            ASSERT_TRUE(writeBytes(photoPath(QString("photo-%1.jpg").arg(index)), randomBytes(random, 2 << 20)));
        ASSERT_EQ(run({"backup", backupFile(), "--passphrase-file", passphraseFile()}).exitCode, 0);
        m_newState = state();
        // The library moves on after the backup: one more patient, one photo edited, one added.
        succeed({"patients", "add", "LATER"});
        ASSERT_TRUE(writeBytes(photoPath("photo-0.jpg"), "edited after the backup"));
        ASSERT_TRUE(writeBytes(photoPath("later.jpg"), "taken after the backup"));
        m_oldState = state();
        ASSERT_TRUE(copyTree(dataDirectory(), outsideFile("pristine")));
        // Photos not in the backup stay, so the restored library keeps the later one.
        m_newState.photos.insert("later.jpg", "taken after the backup");
    }

    static QByteArray randomBytes(std::mt19937& random, qsizetype count)
    {
        QByteArray bytes(count, Qt::Uninitialized);
        std::generate(bytes.begin(), bytes.end(), [&] { return char(random()); });
        return bytes;
    }

    [[nodiscard]] QString backupFile() const { return outsideFile("kill.clcrypt"); }
    [[nodiscard]] QString passphraseFile() const { return outsideFile("passphrase"); }
    [[nodiscard]] QString photoPath(const QString& name) const
    {
        return QDir(dataDirectory()).filePath("Library/" + name);
    }

    // Opening the library through the command line is what settles an interrupted restore.
    LibraryState state() const
    {
        const QString patients = succeed({"patients", "list"});
        QMap<QString, QByteArray> photos;
        const QDir library(QDir(dataDirectory()).filePath("Library"));
        for (const QString& name : library.entryList(QDir::Files | QDir::Hidden))
            photos.insert(name, readBytes(library.filePath(name)).value_or("<unreadable>"));
        return {patients, photos};
    }

    void resetLibrary() const
    {
        ASSERT_TRUE(QDir(dataDirectory()).removeRecursively());
        ASSERT_TRUE(copyTree(outsideFile("pristine"), dataDirectory()));
    }

    // How long the command takes when left alone, in milliseconds.
    qint64 timeOf(const QStringList& arguments) const
    {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(run(arguments).exitCode, 0);
        return timer.elapsed();
    }

    void killAtRandomMoments(const QStringList& arguments, const QList<LibraryState>& wholeStates)
    {
        resetLibrary();
        const qint64 duration = timeOf(arguments);
        std::mt19937 random(seed);
        std::uniform_int_distribution<qint64> moment(0, duration);
        for (int kill = 0; kill < killsPerCommand; ++kill) {
            resetLibrary();
            const qint64 after = moment(random);
            QProcess process;
            process.start(QStringLiteral(CALIPRA_CLI_PATH),
                          QStringList{"--data-dir", dataDirectory(), "--settings", settingsFile()} + arguments);
            ASSERT_TRUE(process.waitForStarted());
            QThread::msleep(after);
            ::kill(pid_t(process.processId()), SIGKILL);
            process.waitForFinished();

            const LibraryState found = state();
            EXPECT_TRUE(wholeStates.contains(found))
                << "killed after " << after << " ms: " << found.patients.toStdString();
            EXPECT_EQ(query("PRAGMA integrity_check"), "ok") << "killed after " << after << " ms";
            for (const QString& path : tree(dataDirectory()).keys())
                EXPECT_FALSE(path.startsWith(".calipra-")) << path.toStdString() << " left after " << after << " ms";
        }
    }

    LibraryState m_oldState;
    LibraryState m_newState;
};

TEST_F(BackupKill, ARestoreKilledAtAnyMomentLeavesTheOldLibraryOrTheBackupsWhole)
{
    killAtRandomMoments({"restore", backupFile(), "--passphrase-file", passphraseFile()}, {m_oldState, m_newState});
}

TEST_F(BackupKill, ABackupKilledAtAnyMomentLeavesTheLibraryAsItWas)
{
    killAtRandomMoments({"backup", outsideFile("killed.clcrypt"), "--passphrase-file", passphraseFile()}, {m_oldState});
}

} // namespace

/*
 * Runs commands that write to a library whose disk has just been filled, and checks that they fail
 * cleanly. SetUp mounts the disk, stores one patient and one photo while there is room, and only
 * then fills the rest with a filler file. The test body runs one command from the parameter list,
 * deletes the filler and compares the library with its earlier state. Mounting needs root, so
 * elsewhere the tests are skipped.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

const QString kPhoto = QStringLiteral("/work/shared/photos/intraoral/patient1-buccalRight.png");

struct FullDiskCase {
    // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
    std::string description;
    // kIncoming stands for a folder, off the small disk, with P1's photo in a folder named P1.
    QStringList arguments;
};

// Parameters are built before a fixture has its temporary folder, so the test body swaps this word
// for the real path.
const QString kIncoming = QStringLiteral("INCOMING");

// The library on a small tmpfs of its own that the test fills up, leaving room only for the lock
// file and SQLite's shared memory: every write a command then makes must fail, and say why.
class FullDisk : public ::testing::TestWithParam<FullDiskCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        if (geteuid() != 0 || !QFile::exists(kPhoto))
            GTEST_SKIP() << "mounting a small disk needs root, and the shared photos";
        ASSERT_TRUE(QDir().mkpath(mountPoint()));
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=6m", "tmpfs", mountPoint()}) != 0)
            GTEST_SKIP() << "tmpfs cannot be mounted here";
        // Set only after a successful mount, because TearDown also runs when SetUp skips or fails.
        m_mounted = true;
        ASSERT_EQ(run({"patients", "add", "P1"}).exitCode, 0);
        const CliResult imported = run({"import", "P1", kPhoto, "--slot", "buccalRight"});
        ASSERT_EQ(imported.exitCode, 0) << imported.standardError.toStdString();
        // value(0) gives an empty string when nothing was stored, which the next assertion
        // reports.
        m_storedPhoto = storedPhotos().value(0);
        ASSERT_FALSE(m_storedPhoto.isEmpty());
        ASSERT_TRUE(QDir().mkpath(incoming() + "/P1"));
        ASSERT_TRUE(QFile::copy(kPhoto, incoming() + "/P1/front.png"));
        // Comes last: the patient, the photo and the library's own files need the space first.
        fillDiskLeaving(kRoomForLockAndSharedMemory);
    }

    void TearDown() override
    {
        // Unmounts before m_root is destroyed, so the temporary folder can then be removed.
        if (m_mounted)
            QProcess::execute("umount", {mountPoint()});
    }

    [[nodiscard]] QString mountPoint() const { return m_root.filePath("disk"); }
    [[nodiscard]] QString dataDirectory() const { return m_root.filePath("disk/library"); }
    [[nodiscard]] QString incoming() const { return m_root.filePath("incoming"); }

    CliResult run(const QStringList& arguments) const
    {
        // The settings file lies outside the mount, so the shortage touches the data directory
        // alone.
        return runCli(QStringList{"--data-dir", dataDirectory(), "--settings", m_root.filePath("settings.json")}
                      + arguments);
    }

    [[nodiscard]] QStringList storedPhotos() const
    {
        // Hidden files are listed too, so a leftover temporary file with a leading dot would be
        // noticed.
        return QDir(dataDirectory() + "/Library").entryList(QDir::Files | QDir::Hidden);
    }

    [[nodiscard]] QByteArray storedHash() const
    {
        QFile file(dataDirectory() + "/Library/" + m_storedPhoto);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    void fillDiskLeaving(qint64 bytes)
    {
        QFile filler(m_root.filePath("disk/filler"));
        // Unbuffered, so a write reports the full disk at once instead of leaving bytes in Qt's
        // buffer.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(64 * 1024, 'f');
        while (filler.write(block) > 0) {
        }
        // Single pages take up what was too small for a 64 KB block.
        const QByteArray page(4096, 'f');
        while (filler.write(page) > 0) {
        }
        // Shrinking the filler gives back an exact amount: 9 * 4096 is 36,864 bytes.
        ASSERT_TRUE(filler.resize(filler.size() - bytes));
    }

    void freeDisk() const { QFile::remove(m_root.filePath("disk/filler")); }

    // Nine pages: the lock file's and the 32 KB of SQLite's shared memory.
    static constexpr qint64 kRoomForLockAndSharedMemory = 9 * 4096;

    QString m_storedPhoto;

private:
    QTemporaryDir m_root;
    bool m_mounted = false;
};

TEST_P(FullDisk, WriteFailsWithExitOneAndSaysTheDiskIsFull)
{
    const QByteArray before = storedHash();

    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings(kIncoming, incoming());
    const CliResult result = run(arguments);

    // A summary of several photos is the outcome and goes to standard output.
    const QString reason = QString::fromUtf8(result.standardError + result.standardOutput);
    EXPECT_EQ(result.exitCode, 1) << reason.toStdString();
    EXPECT_TRUE(reason.contains("disk is full") || reason.contains("No space left on device")) << reason.toStdString();
    // A full disk must not be blamed on the photo, which is readable in all these cases.
    EXPECT_FALSE(reason.contains("valid image") || reason.contains("couldn't be read")) << reason.toStdString();

    // Makes room again, so the commands below judge the library's state and not the shortage.
    freeDisk();
    EXPECT_EQ(storedHash(), before) << "the stored photo is as it was";
    EXPECT_EQ(storedPhotos(), QStringList{m_storedPhoto}) << "nothing half-written is left";
    const CliResult list = run({"patients", "list"});
    // The exact match also shows that P2, from the PatientsAdd case, was not half added.
    EXPECT_EQ(QString::fromUtf8(list.standardOutput).trimmed(), "P1");
    const CliResult check = run({"check"});
    EXPECT_EQ(check.exitCode, 0) << check.standardOutput.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commands, FullDisk,
                         ::testing::Values(FullDiskCase{"PatientsAdd", {"patients", "add", "P2"}},
                                           FullDiskCase{"Rotate", {"photo", "P1", "buccalRight", "rotate", "1"}},
                                           FullDiskCase{"Import", {"import", "P1", kPhoto, "--slot", "frontalRest"}},
                                           FullDiskCase{"AutoSort", {"autosort", "P1", kPhoto}},
                                           FullDiskCase{"ImportFolder", {"import-folder", kIncoming}}),
                         [](const auto& testCase) { return testCase.param.description; });

} // namespace

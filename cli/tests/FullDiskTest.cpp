/*
 * Runs library commands on a 6 MB disk that has no room left or runs out on the way. One fixture
 * stores a photo, fills the disk and expects a single command to fail without changing what was
 * stored. The other leaves the disk unfilled, so that importing ten photos exhausts it, and
 * compares the printed summary with the photos the library then lists. Both keep the source photos
 * and the settings file off the small disk, so that the library is what runs out of room.
 */
#include "CliRunner.h"
#include "SmallDisk.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

#include <unistd.h>

namespace {

const QString kPhoto = QStringLiteral("/work/shared/photos/intraoral/patient1-buccalRight.png");

struct FullDiskCase {
    std::string description;
    // kIncoming stands for a folder, off the small disk, with P1's photo in a folder named P1.
    QStringList arguments;
};

// The cases are built without a fixture, so the temporary path is not known there; the test bodies
// swap it in for this word.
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
        m_disk = std::make_unique<SmallDisk>(mountPoint(), "6m");
        if (!m_disk->mounted())
            GTEST_SKIP() << "tmpfs cannot be mounted here";
        ASSERT_EQ(run({"patients", "add", "P1"}).exitCode, 0);
        const CliResult imported = run({"import", "P1", kPhoto, "--slot", "buccalRight"});
        ASSERT_EQ(imported.exitCode, 0) << imported.standardError.toStdString();
        // An empty list gives an empty name here, which the next assertion reports.
        m_storedPhoto = storedPhotos().value(0);
        ASSERT_FALSE(m_storedPhoto.isEmpty());
        ASSERT_TRUE(QDir().mkpath(incoming() + "/P1"));
        ASSERT_TRUE(QFile::copy(kPhoto, incoming() + "/P1/front.png"));
        // Has to come last, as the commands above need room to write. It leaves 9 * 4096 = 36864
        // bytes.
        ASSERT_TRUE(m_disk->fillLeaving(kRoomForLockAndSharedMemory));
    }

    [[nodiscard]] QString mountPoint() const { return m_root.filePath("disk"); }
    [[nodiscard]] QString dataDirectory() const { return m_root.filePath("disk/library"); }
    [[nodiscard]] QString incoming() const { return m_root.filePath("incoming"); }

    CliResult run(const QStringList& arguments) const
    {
        return runCli(QStringList{"--data-dir", dataDirectory(), "--settings", m_root.filePath("settings.json")}
                      + arguments);
    }

    // Hidden files are included so that a leftover temporary file with a dot name shows up in the
    // comparison after the failed command.
    [[nodiscard]] QStringList storedPhotos() const
    {
        return QDir(dataDirectory() + "/Library").entryList(QDir::Files | QDir::Hidden);
    }

    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. If the
    // file does not open, the failure is recorded and the hash is that of empty input.
    [[nodiscard]] QByteArray storedHash() const
    {
        QFile file(dataDirectory() + "/Library/" + m_storedPhoto);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    void freeDisk() const { m_disk->free(); }

    // Nine pages: the lock file's and the 32 KB of SQLite's shared memory.
    static constexpr qint64 kRoomForLockAndSharedMemory = 9 * 4096;

    QString m_storedPhoto;

private:
    QTemporaryDir m_root;
    // Declared after m_root and so destroyed before it: the disk goes before the temporary folder
    // that contains its mount point.
    std::unique_ptr<SmallDisk> m_disk;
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
    // Either wording will do: the program's own, or the system's text for ENOSPC. The next check
    // rejects messages that blame the photo instead.
    EXPECT_TRUE(reason.contains("disk is full") || reason.contains("No space left on device")) << reason.toStdString();
    EXPECT_FALSE(reason.contains("valid image") || reason.contains("couldn't be read")) << reason.toStdString();

    // The commands below open the library again, so they get room first; a failure there then
    // points to the library's state and not to the full disk.
    freeDisk();
    EXPECT_EQ(storedHash(), before) << "the stored photo is as it was";
    EXPECT_EQ(storedPhotos(), QStringList{m_storedPhoto}) << "nothing half-written is left";
    const CliResult list = run({"patients", "list"});
    EXPECT_EQ(QString::fromUtf8(list.standardOutput).trimmed(), "P1");
    const CliResult check = run({"check"});
    EXPECT_EQ(check.exitCode, 0) << check.standardOutput.toStdString();
}

// The descriptions become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, FullDisk,
                         ::testing::Values(FullDiskCase{"PatientsAdd", {"patients", "add", "P2"}},
                                           FullDiskCase{"Rotate", {"photo", "P1", "buccalRight", "rotate", "1"}},
                                           FullDiskCase{"Import", {"import", "P1", kPhoto, "--slot", "frontalRest"}},
                                           FullDiskCase{"AutoSort", {"autosort", "P1", kPhoto}},
                                           FullDiskCase{"ImportFolder", {"import-folder", kIncoming}}),
                         [](const auto& testCase) { return testCase.param.description; });

struct PartlyFullCase {
    std::string description;
    QStringList arguments;
    // How the summary names the photos that were stored: {inSlots} those placed in slots, {stored} all of them.
    QString storedCount;
};

const QString kIntraoral = QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/intraoral");

// Full paths, sorted by name so that the order is the same on each run. A missing folder gives an
// empty list, which the count in SetUp catches.
QStringList intraoralPhotos()
{
    QStringList paths;
    for (const QString& name : QDir(kIntraoral).entryList({"*.png"}, QDir::Files, QDir::Name))
        paths.append(QDir(kIntraoral).filePath(name));
    return paths;
}

// Ten photos of about 1 MB each into a library on a 6 MB disk: the first are stored, then the disk
// fills up. The summary counts only what is in the library and says why the rest is not.
class PartlyFullDisk : public ::testing::TestWithParam<PartlyFullCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a small disk needs root";
        m_disk = std::make_unique<SmallDisk>(m_root.filePath("disk"), "6m");
        if (!m_disk->mounted())
            GTEST_SKIP() << "tmpfs cannot be mounted here";
        // The test body relies on this number: it takes fewer than ten stored photos as proof that
        // the disk filled up.
        ASSERT_EQ(intraoralPhotos().size(), 10);
        ASSERT_TRUE(QDir().mkpath(incoming() + "/P1"));
        for (const QString& photo : intraoralPhotos())
            ASSERT_TRUE(QFile::copy(photo, incoming() + "/P1/" + QFileInfo(photo).fileName()));
        // Done while the disk still has room, so that the import under test is the command that
        // runs out.
        ASSERT_EQ(run({"patients", "add", "P1"}).exitCode, 0);
    }

    [[nodiscard]] QString incoming() const { return m_root.filePath("incoming"); }

    CliResult run(const QStringList& arguments) const
    {
        return runCli(
            QStringList{"--data-dir", m_root.filePath("disk/library"), "--settings", m_root.filePath("settings.json")}
            + arguments);
    }

private:
    QTemporaryDir m_root;
    std::unique_ptr<SmallDisk> m_disk;
};

TEST_P(PartlyFullDisk, SummaryCountsOnlyTheStoredPhotosAndSaysWhyTheRestAreNot)
{
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings(kIncoming, incoming());
    // PHOTOS is removed as a whole argument and the paths go at the end, so it has to be the last
    // one in its case. The autosort case grows from 3 arguments to 12; the folder import has no
    // such word and stays as it is.
    if (arguments.removeAll("PHOTOS") > 0) {
        for (const QString& name : QDir(incoming() + "/P1").entryList(QDir::Files, QDir::Name))
            arguments.append(incoming() + "/P1/" + name);
    }
    const CliResult result = run(arguments);
    const QString summary = QString::fromUtf8(result.standardOutput + result.standardError);

    EXPECT_EQ(result.exitCode, 1) << summary.toStdString();
    EXPECT_TRUE(summary.contains("The disk is full (")) << summary.toStdString();
    EXPECT_FALSE(summary.contains("Unknown error")) << summary.toStdString();
    // The count comes from the library and not from the summary, so a summary that counts a photo
    // which was not stored is caught.
    const CliResult series = run({"series", "P1"});
    // Each line stands for one photo. Skipping empty parts makes empty output count as 0 lines,
    // not 1.
    const QStringList lines = QString::fromUtf8(series.standardOutput).trimmed().split('\n', Qt::SkipEmptyParts);
    const auto stored = lines.size();
    // With 5 lines of which 2 start with "unsorted" and a tab, stored is 5 and inSlots is 3, so
    // autosort must print "Placed 3 photo". That text stops before the plural ending, so it also
    // fits a single photo.
    const auto inSlots = stored - lines.filter(QRegularExpression("^unsorted\t")).size();
    ASSERT_GT(stored, 0) << "the disk held some photos";
    ASSERT_LT(stored, 10) << "the disk is too big for the test";
    // Works on a copy, since replace changes the string in place and the parameter is const.
    EXPECT_TRUE(summary.contains(QString(GetParam().storedCount)
                                     .replace("{inSlots}", QString::number(inSlots))
                                     .replace("{stored}", QString::number(stored))))
        << summary.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Imports, PartlyFullDisk,
    ::testing::Values(PartlyFullCase{"AutoSort", {"autosort", "P1", "PHOTOS"}, "Placed {inSlots} photo"},
                      PartlyFullCase{
                          "ImportFolder", {"import-folder", kIncoming}, "Imported {stored} photos into 1 patient"}),
    [](const auto& testCase) { return testCase.param.description; });

} // namespace

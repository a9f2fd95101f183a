/*
 * Checks what an export or a backup does when its target disk has no room. The fixture builds a
 * library with one patient, a photo and an added stage, mounts a small disk away from that library
 * and fills it. The test then puts real paths into the case's arguments, runs the command once and
 * judges the exit code, the message and the files left on the disk.
 */
#include "CliLibrary.h"
#include "SmallDisk.h"

#include "CalipraKit/tests/BackupTestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <memory>

namespace {

using calipra::testing_files::writeBytes;

const QString kPhoto = QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/intraoral/patient1-buccalRight.png");

struct ExportCase {
    std::string description;
    // DISK stands for the full disk.
    QStringList arguments;
};

// Every kind of export, and a backup, into a full 1 MB disk, the library elsewhere: the command fails, says that
// the disk is full and which file it could not write, and leaves no file, not even an empty one.
class ExportToFullDisk : public CliLibrary, public ::testing::WithParamInterface<ExportCase> {
protected:
    void SetUp() override
    {
        CliLibrary::SetUp();
        if (!QFile::exists(kPhoto))
            GTEST_SKIP() << "the test photos are missing";
        succeed({"patients", "add", "P1"});
        succeed({"import", "P1", kPhoto, "--slot", "buccalRight"});
        succeed({"stages", "add", "P1"});
        // Kept off the full disk, so writing and reading the passphrase does not depend on room
        // there.
        ASSERT_TRUE(writeBytes(outsideFile("passphrase"), "full disk\n"));
        m_disk = std::make_unique<SmallDisk>(outsideFile("disk"), "1m");
        if (!m_disk->mounted())
            GTEST_SKIP() << "mounting a small disk needs root";
        // Made after the mount, which would otherwise hide the folder, and before the fill, while
        // there is still room.
        ASSERT_TRUE(QDir().mkpath(outsideFile("disk/batch")));
        ASSERT_TRUE(m_disk->fillLeaving(0));
    }

    // Runs after a skipped SetUp too, when m_disk may still be null and the reset does nothing.
    void TearDown() override { m_disk.reset(); }

    // The files on the disk besides the one that fills it.
    [[nodiscard]] QStringList filesLeft() const
    {
        QStringList files;
        // Hidden entries count, so a temporary file with a dot name is caught, and subfolders are
        // searched as well. Folders themselves are not listed, so the empty batch folder passes.
        QDirIterator entries(outsideFile("disk"), QDir::Files | QDir::Hidden | QDir::System,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString file = entries.next();
            if (file != m_disk->fillerPath())
                files.append(file);
        }
        return files;
    }

private:
    std::unique_ptr<SmallDisk> m_disk;
};

TEST_P(ExportToFullDisk, FailsWithTheReasonAndLeavesNoFile)
{
    QStringList arguments = GetParam().arguments;
    // Replaces the word inside each argument: DISK/r.jpg becomes a path below the mount point. The
    // match is case-sensitive, so the next line leaves the option --passphrase-file alone.
    arguments.replaceInStrings("DISK", outsideFile("disk"));
    arguments.replaceInStrings("PASSPHRASE", outsideFile("passphrase"));

    const CliResult result = run(arguments);

    const QString said = QString::fromUtf8(result.standardError + result.standardOutput);
    EXPECT_EQ(result.exitCode, 1) << said.toStdString();
    EXPECT_TRUE(said.contains("The disk is full (" + outsideFile("disk/"))) << said.toStdString();
    EXPECT_EQ(filesLeft(), QStringList());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Kinds, ExportToFullDisk,
    ::testing::Values(
        ExportCase{"AboRecord", {"export", "abo", "P1", "-o", "DISK/r.jpg"}},
        ExportCase{"SheetPng", {"export", "sheet-png", "P1", "-o", "DISK/s.png"}},
        ExportCase{"SheetPdf", {"export", "sheet-pdf", "P1", "-o", "DISK/s.pdf"}},
        ExportCase{"Report", {"export", "report", "P1", "-o", "DISK/report.pdf"}},
        ExportCase{"Slides", {"export", "slides", "P1", "-o", "DISK/slides.pdf"}},
        ExportCase{"PrintToFile", {"export", "print-pdf", "P1", "-o", "DISK/printed.pdf"}},
        ExportCase{"BeforeAfter", {"export", "before-after", "P1", "T0", "T1", "-o", "DISK/ba.pdf"}},
        ExportCase{"SubmissionImages", {"export", "images", "P1", "-o", "DISK/images"}},
        ExportCase{"DicomFiles", {"export", "dicom", "P1", "-o", "DISK/dicom"}},
        ExportCase{"BatchOfAllSeries", {"export", "batch-all", "DISK/batch"}},
        ExportCase{"BatchOfSelectedPatients", {"export", "batch", "DISK/batch", "P1"}},
        ExportCase{"Backup", {"backup", "DISK/b.clcrypt", "--passphrase-file", "PASSPHRASE"}}),
    [](const auto& testCase) { return testCase.param.description; });
// clang-format on

} // namespace

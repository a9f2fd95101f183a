#include "CliLibrary.h"

#include "CalipraKit/tests/BackupTestFiles.h"
#include "CalipraKit/tests/support/FileMode.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

using calipra::test::fileMode;
using calipra::testing_files::readBytes;
using calipra::testing_files::writeBytes;

const QString kPhoto = QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/intraoral/patient1-buccalRight.png");
const QString kOutsideBytes = QStringLiteral("a file outside that nothing may write");

// One command and what it writes, relative to the test's folder: files, folders (everything below
// is checked too) or name patterns. OUT stands for the test's output folder, BACKUP for a backup
// made beforehand and PASSPHRASE for its passphrase file.
struct WriteCase {
    std::string description;
    QStringList arguments;
    QStringList written;
    // Whether running it again writes the same files, so that links planted there must be replaced.
    bool sameFilesAgain = true;
};

void PrintTo(const WriteCase& writeCase, std::ostream* out)
{
    *out << writeCase.description;
}

// Under the usual umask 022, everything the command line writes is readable by its owner only
// (0600, folders 0700), and a symbolic link where it writes is replaced, never written through.
class PrivateFiles : public CliLibrary, public ::testing::WithParamInterface<WriteCase> {
protected:
    void SetUp() override
    {
        // Set for this process, so that every command the test runs inherits it.
        ::umask(022);
        CliLibrary::SetUp();
        ASSERT_TRUE(QFile::exists(kPhoto));
        ASSERT_TRUE(QDir().mkpath(outsideFile("out")));
        ASSERT_TRUE(writeBytes(outsideFile("passphrase"), "private files\n"));
        succeed({"patients", "add", "P1"});
        succeed({"import", "P1", kPhoto, "--slot", "buccalRight"});
        succeed({"stages", "add", "P1"});
        succeed({"clinics", "add", "Other"});
        succeed({"clinics", "use", "My clinic"});
        succeed({"backup", outsideFile("made-before.clcrypt"), "--passphrase-file", outsideFile("passphrase")});
    }

    [[nodiscard]] QStringList arguments() const
    {
        QStringList arguments = GetParam().arguments;
        arguments.replaceInStrings("OUT", outsideFile("out"));
        arguments.replaceInStrings("BACKUP", outsideFile("made-before.clcrypt"));
        arguments.replaceInStrings("PASSPHRASE", outsideFile("passphrase"));
        return arguments;
    }

    // Every path the case wrote, and everything below its folders.
    [[nodiscard]] QStringList writtenPaths() const
    {
        QStringList paths;
        const QDir root(outsideFile({}));
        for (const QString& written : GetParam().written) {
            const QFileInfo where(root.filePath(written));
            for (const QString& name : where.dir().entryList({where.fileName()}, QDir::AllEntries | QDir::Hidden)) {
                const QString path = where.dir().filePath(name);
                paths.append(path);
                QDirIterator below(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                   QDirIterator::Subdirectories);
                while (below.hasNext())
                    paths.append(below.next());
            }
        }
        return paths;
    }
};

TEST_P(PrivateFiles, AreReadableByTheirOwnerOnly)
{
    succeed(arguments());

    const QStringList paths = writtenPaths();
    ASSERT_FALSE(paths.isEmpty()) << "the command wrote nothing where expected";
    for (const QString& path : paths) {
        const int expected = QFileInfo(path).isDir() ? 0700 : 0600;
        EXPECT_EQ(fileMode(path), expected) << path.toStdString() << " is " << std::oct << fileMode(path);
    }
}

TEST_P(PrivateFiles, ReplaceALinkPlantedWhereTheyGoAndLeaveWhatItPointsTo)
{
    if (!GetParam().sameFilesAgain)
        GTEST_SKIP() << "writes new file names each time";
    succeed(arguments());
    QStringList files = writtenPaths();
    files.removeIf([](const QString& path) { return QFileInfo(path).isDir(); });
    ASSERT_FALSE(files.isEmpty());
    const QString outside = outsideFile("outside.txt");
    ASSERT_TRUE(writeBytes(outside, kOutsideBytes.toUtf8()));
    for (const QString& file : files)
        ASSERT_TRUE(QFile::remove(file) && QFile::link(outside, file)) << file.toStdString();

    succeed(arguments());

    EXPECT_EQ(readBytes(outside), kOutsideBytes.toUtf8());
    EXPECT_EQ(fileMode(outside), 0644) << "the file outside keeps its mode";
    for (const QString& file : files) {
        EXPECT_FALSE(QFileInfo(file).isSymLink()) << file.toStdString();
        EXPECT_EQ(fileMode(file), 0600) << file.toStdString();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Commands, PrivateFiles,
    ::testing::Values(
        WriteCase{"LibraryAndImportedPhoto", {"import", "P1", kPhoto, "--slot", "frontalRest"}, {"library"}, false},
        WriteCase{"ClinicLogo", {"clinics", "logo", kPhoto}, {"library/clinic_logo_*.png"}},
        WriteCase{"Settings", {"clinics", "use", "Other"}, {"settings.json"}},
        WriteCase{"Backup", {"backup", "OUT/b.clcrypt", "--passphrase-file", "PASSPHRASE"}, {"out/b.clcrypt"}},
        WriteCase{"RestoredLibrary", {"restore", "BACKUP", "--passphrase-file", "PASSPHRASE"}, {"library"}, false},
        WriteCase{"AboRecord", {"export", "abo", "P1", "-o", "OUT/r.jpg"}, {"out/r.jpg"}},
        WriteCase{"SheetPng", {"export", "sheet-png", "P1", "-o", "OUT/s.png"}, {"out/s.png"}},
        WriteCase{"SheetPdf", {"export", "sheet-pdf", "P1", "-o", "OUT/s.pdf"}, {"out/s.pdf"}},
        WriteCase{"Report", {"export", "report", "P1", "-o", "OUT/report.pdf"}, {"out/report.pdf"}},
        WriteCase{"Slides", {"export", "slides", "P1", "-o", "OUT/slides.pdf"}, {"out/slides.pdf"}},
        WriteCase{"PrintToFile", {"export", "print-pdf", "P1", "-o", "OUT/printed.pdf"}, {"out/printed.pdf"}},
        WriteCase{"BeforeAfter", {"export", "before-after", "P1", "T0", "T1", "-o", "OUT/ba.pdf"}, {"out/ba.pdf"}},
        WriteCase{"SubmissionImages", {"export", "images", "P1", "-o", "OUT/images/new"}, {"out/images"}},
        WriteCase{"DicomFiles", {"export", "dicom", "P1", "-o", "OUT/dicom"}, {"out/dicom"}},
        WriteCase{"BatchOfAllSeries", {"export", "batch-all", "OUT"}, {"out/*.pdf"}},
        WriteCase{"BatchOfSelectedPatients", {"export", "batch", "OUT", "P1"}, {"out/*.jpg"}},
        WriteCase{"StrippedPhoto", {"strip", kPhoto, "OUT/stripped.png"}, {"out/stripped.png"}},
        WriteCase{"Thumbnail", {"thumbnail", "P1", "buccalRight", "OUT/thumb.png"}, {"out/thumb.png"}}),
    [](const auto& testCase) { return testCase.param.description; });
// clang-format on

class PrivateWorkFiles : public CliLibrary {
protected:
    void SetUp() override
    {
        ::umask(022);
        CliLibrary::SetUp();
        succeed({"patients", "add", "P1"});
    }
};

// A folder for the settings that does not exist yet is made private, with its parents.
TEST_F(PrivateWorkFiles, NewSettingsFoldersArePrivate)
{
    const QString settings = outsideFile("config/calipra/settings.json");
    const CliResult result = runCli({"--data-dir", dataDirectory(), "--settings", settings, "clinics", "add", "X"});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(fileMode(outsideFile("config")), 0700);
    EXPECT_EQ(fileMode(outsideFile("config/calipra")), 0700);
    EXPECT_EQ(fileMode(settings), 0600);
}

// Orphans are moved into a folder beside the library's, which is as private as the library.
TEST_F(PrivateWorkFiles, CheckRepairsFolderIsPrivate)
{
    ASSERT_TRUE(writeBytes(QDir(dataDirectory()).filePath("Library/orphan.jpg"), "no record names it"));

    succeed({"check", "--repair"});

    const QStringList folders = QDir(outsideFile({})).entryList({"library orphans *"}, QDir::Dirs);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(fileMode(outsideFile(folders[0])), 0700);
    EXPECT_EQ(readBytes(outsideFile(folders[0] + "/orphan.jpg")), "no record names it");
}

// The lock file names the holder only, yet is no one else's to read either.
TEST_F(PrivateWorkFiles, TheLockFileOfAnOpenLibraryIsPrivate)
{
    QProcess holder;
    holder.start(QStringLiteral(CALIPRA_LOCK_HOLDER_PATH), {dataDirectory()});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readLine().trimmed(), "locked");

    EXPECT_EQ(fileMode(QDir(dataDirectory()).filePath("calipra.lock")), 0600);

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(10000));
}

// The database copy a backup makes lies in the data folder only while the backup runs.
TEST_F(PrivateWorkFiles, TheBackupsDatabaseSnapshotIsGoneAfterABackupAndAfterTheNextStart)
{
    ASSERT_TRUE(writeBytes(outsideFile("passphrase"), "snapshot\n"));
    const QString snapshot = QDir(dataDirectory()).filePath(".calipra-snapshot.sqlite");
    succeed({"backup", outsideFile("b.clcrypt"), "--passphrase-file", outsideFile("passphrase")});
    EXPECT_FALSE(QFileInfo::exists(snapshot));

    // What a backup killed while it copied the database leaves.
    ASSERT_TRUE(writeBytes(snapshot, "plaintext copy of the database"));
    ASSERT_TRUE(writeBytes(snapshot + "-journal", "its journal"));
    succeed({"patients", "list"});
    EXPECT_FALSE(QFileInfo::exists(snapshot));
    EXPECT_FALSE(QFileInfo::exists(snapshot + "-journal"));
}

} // namespace

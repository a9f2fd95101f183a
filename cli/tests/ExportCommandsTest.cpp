#include "CliRunner.h"

#include "CalipraKit/tests/support/DicomTools.h"
#include "CalipraKit/tests/support/ExifTool.h"
#include "CalipraKit/tests/support/ImageDifference.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// calipra-cli exporting a library of its own with one photo at T0.
class CliExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_EQ(run({"patients", "add", "P1"}).exitCode, 0);
        ASSERT_EQ(
            run({"import", "P1", "/usr/lib/python3/dist-packages/skimage/data/astronaut.png", "--slot", "frontalRest"})
                .exitCode,
            0);
    }

    CliResult run(const QStringList& arguments, const QString& faceModelDirectory = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CALIPRA_MODEL_DIR", "/nonexistent/models");
        if (!faceModelDirectory.isEmpty())
            environment.insert("CALIPRA_FACE_MODEL_DIR", faceModelDirectory);
        return runCli(QStringList{"--data-dir", path("library"), "--settings", path("settings.json")} + arguments, {},
                      environment);
    }

    [[nodiscard]] QString path(const QString& name) const { return m_root.filePath(name); }

    // Empty while no setting was ever stored.
    [[nodiscard]] QByteArray settingsText() const
    {
        QFile settings(path("settings.json"));
        return settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_root;
};

TEST_F(CliExports, WritesEachKindWhereAsked)
{
    for (const char* kind : {"abo", "sheet-png", "sheet-pdf", "report", "slides", "print-pdf"}) {
        const QString out = path(QString(kind) + ".out");
        const CliResult result = run({"export", kind, "P1", out, "--stage", "T0"});
        EXPECT_EQ(result.exitCode, 0) << kind << ": " << result.standardError.toStdString();
        EXPECT_TRUE(QFileInfo(out).size() > 0) << kind;
    }
    EXPECT_EQ(QImageReader(path("abo.out")).size(), QSize(2480, 3508));
    EXPECT_EQ(QImageReader(path("sheet-png.out")).size(), QSize(1600, 1131));
    EXPECT_EQ(run({"export", "before-after", "P1", "T0", "T1", path("ba.pdf")}).exitCode, 0);
}

// GIVEN a stage with the astronaut PNG (stored as PNG, so encoded for DICOM) and a camera JPEG
// left uncropped (so carried as it is) WHEN it is exported as DICOM and the files are auto-sorted into another
// patient THEN each file is valid, the JPEG is in its file unchanged and each photo lands in its slot.
TEST_F(CliExports, DicomWritesAValidFilePerPhotoThatAutoSortPutsBackInItsSlot)
{
    ASSERT_EQ(run({"import", "P1", QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/camera-nikon-d90-intraoralFrontal.jpg"),
                   "--slot", "buccalLeft"})
                  .exitCode,
              0);
    ASSERT_EQ(run({"photo", "P1", "buccalLeft", "crop", "0", "0", "1", "1"}).exitCode, 0);

    const CliResult result = run({"export", "dicom", "P1", "--stage", "T0", "-o", path("dicom")});

    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QDir folder(path("dicom"));
    const QStringList files = folder.entryList({"*.dcm"}, QDir::Files, QDir::Name);
    ASSERT_EQ(files, QStringList({"P1_T0_01_frontalRest.dcm", "P1_T0_08_buccalLeft.dcm"}));
    for (const QString& file : files)
        EXPECT_EQ(calipra::test::DicomTools::validationErrors(folder.filePath(file)), QStringList())
            << file.toStdString();
    QDirIterator photos(path("library"), {"*.jpg"}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(photos.hasNext());
    QFile stored(photos.next());
    QFile buccal(folder.filePath(files[1]));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly) && buccal.open(QIODevice::ReadOnly));
    EXPECT_TRUE(buccal.readAll().contains(stored.readAll()));

    ASSERT_EQ(run({"patients", "add", "P2"}).exitCode, 0);
    const CliResult sorted = run({"autosort", "P2", folder.filePath(files[0]), folder.filePath(files[1])});
    ASSERT_EQ(sorted.exitCode, 0) << sorted.standardError.toStdString();
    const QString series = QString::fromUtf8(run({"series", "P2", "--json"}).standardOutput);
    EXPECT_TRUE(series.contains("\"frontalRest\"")) << series.toStdString();
    EXPECT_TRUE(series.contains("\"buccalLeft\"")) << series.toStdString();
}

TEST_F(CliExports, ReportsTheModelsMessageAndUsageErrors)
{
    const CliResult none = run({"export", "before-after", "P1", "T7", "T8", path("ba.pdf")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.standardError.contains("No photos for those stages yet."));
    EXPECT_EQ(run({"export", "gif", "P1", path("x")}).exitCode, 2);
    EXPECT_EQ(run({"export", "abo", "NOBODY", path("x.jpg")}).exitCode, 1);
}

// A file named for another format would hold what its name does not say: slides are a PDF.
TEST_F(CliExports, RefusesAFileNamedForAnotherFormat)
{
    const CliResult deck = run({"export", "slides", "P1", "-o", path("deck.pptx")});
    EXPECT_EQ(deck.exitCode, 1);
    EXPECT_TRUE(deck.standardError.contains("writes a .pdf file")) << deck.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(path("deck.pptx")));
    EXPECT_EQ(run({"export", "abo", "P1", "-o", path("record.png")}).exitCode, 1);
    EXPECT_EQ(run({"export", "abo", "P1", "-o", path("record.JPEG")}).exitCode, 0);
    EXPECT_EQ(run({"export", "slides", "P1", "-o", path("deck.PDF")}).exitCode, 0);
}

// The option is never written to the settings, which a killed run could not have put back.
// Without the face model no eye is found: photos meant to go out barred must not go out at all.
TEST_F(CliExports, EyeBarsWithoutTheFaceModelFailAndWriteNothing)
{
    ASSERT_TRUE(QDir().mkpath(path("batch")));
    for (const QStringList& command : {QStringList{"export", "sheet-png", "P1", path("sheet.png"), "--anonymise"},
                                       QStringList{"export", "batch", path("batch"), "P1", "--anonymise"}}) {
        const CliResult result = run(command, "/nonexistent/models");
        EXPECT_EQ(result.exitCode, 1) << command.join(' ').toStdString();
        EXPECT_EQ(result.standardError,
                  "Couldn't export with eye bars: the face model is missing. Reinstall Calipra.\n");
    }
    EXPECT_FALSE(QFile::exists(path("sheet.png")));
    EXPECT_TRUE(QDir(path("batch")).isEmpty());
}

TEST_F(CliExports, LandscapeHoldsForOneRunOnly)
{
    const QByteArray settingsBefore = settingsText();
    ASSERT_EQ(run({"export", "abo", "P1", "--landscape", "-o", path("wide.jpg")}).exitCode, 0);
    EXPECT_EQ(settingsText(), settingsBefore);
    EXPECT_EQ(QImageReader(path("wide.jpg")).size(), QSize(3508, 2480));
    ASSERT_EQ(run({"export", "abo", "P1", "-o", path("tall.jpg")}).exitCode, 0);
    EXPECT_EQ(QImageReader(path("tall.jpg")).size(), QSize(2480, 3508));
}

TEST_F(CliExports, BatchesWriteOneFileASeriesAndPrintTheSummary)
{
    ASSERT_TRUE(QDir().mkpath(path("all")));
    const CliResult all = run({"export", "batch-all", path("all")});
    ASSERT_EQ(all.exitCode, 0) << all.standardError.toStdString();
    EXPECT_EQ(QDir(path("all")).entryList(QDir::Files), QStringList{"P1_T0.pdf"});

    ASSERT_TRUE(QDir().mkpath(path("chosen")));
    const CliResult chosen = run({"export", "batch", path("chosen"), "P1"});
    ASSERT_EQ(chosen.exitCode, 0) << chosen.standardError.toStdString();
    EXPECT_TRUE(chosen.standardOutput.startsWith("Exported 1 ABO record"));
    EXPECT_EQ(QDir(path("chosen")).entryList(QDir::Files), QStringList{"P1_T0_ABO.jpg"});

    EXPECT_EQ(run({"export", "batch", path("missing-folder"), "P1"}).exitCode, 1);
    EXPECT_EQ(run({"export", "batch", path("chosen"), "NOBODY"}).exitCode, 1);

    // Nothing to export is a failure with the reason, not a batch.
    ASSERT_EQ(run({"patients", "add", "EMPTY"}).exitCode, 0);
    const CliResult empty = run({"export", "batch", path("chosen"), "EMPTY"});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(empty.standardError.contains("No series with photos to export.")) << empty.standardError.toStdString();
}

// Every tag exiftool finds beyond the file's own structure: EXIF, XMP, IPTC, an ICC profile, a comment…
QStringList metadataTags(const QString& file)
{
    QStringList found;
    for (const QString& tag : calipra::test::ExifTool::tags(file).keys()) {
        const QString group = tag.section(':', 0, 0);
        const bool structure = group == "SourceFile" || group == "ExifTool" || group == "System" || group == "JFIF"
                               || group == "Composite" || (group == "File" && tag != "File:Comment");
        if (!structure)
            found.append(tag);
    }
    return found;
}

// The paper's size in points as pdfinfo reads it, for example "612 x 792".
QString pdfPageSize(const QString& file)
{
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {file});
    EXPECT_TRUE(pdfinfo.waitForFinished(30000));
    for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("Page size:"))
            return line.section(':', 1).section("pts", 0, 0).trimmed();
    }
    return {};
}

// Every page export on US Letter for one run: the pages and the record keep their layout on the
// other paper, and the stored preference stays A4.
TEST_F(CliExports, LetterPaperHoldsForEveryPageOfOneRun)
{
    const QByteArray settingsBefore = settingsText();
    const struct {
        QStringList arguments;
        QString pageSize;
    } pages[] = {
        {{"report", "P1"}, "612 x 792"},
        {{"print-pdf", "P1"}, "612 x 792"},
        {{"before-after", "P1", "T0", "T1"}, "2550 x 3300"},
        {{"sheet-pdf", "P1"}, "1224 x 792"},
    };
    for (const auto& page : pages) {
        const QString out = path(page.arguments.first() + ".pdf");
        const CliResult result
            = run(QStringList{"export"} + page.arguments + QStringList{"--paper", "letter", "-o", out});
        ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        EXPECT_EQ(pdfPageSize(out), page.pageSize) << page.arguments.first().toStdString();
    }
    ASSERT_EQ(run({"export", "abo", "P1", "--paper", "Letter", "--landscape", "-o", path("abo.jpg")}).exitCode, 0);
    EXPECT_EQ(QImageReader(path("abo.jpg")).size(), QSize(3300, 2550));
    EXPECT_EQ(settingsText(), settingsBefore);

    ASSERT_EQ(run({"export", "report", "P1", "-o", path("a4.pdf")}).exitCode, 0);
    EXPECT_EQ(pdfPageSize(path("a4.pdf")), "595 x 842");
    EXPECT_EQ(run({"export", "report", "P1", "--paper", "A5", "-o", path("a5.pdf")}).exitCode, 2);
}

// A board's images: the finished photos alone, one per filled slot, named in the slots' order,
// without the practice's name or any metadata, eye-barred when asked.
TEST_F(CliExports, SubmissionImagesAreTheBareFinishedPhotoOfEachFilledSlot)
{
    ASSERT_EQ(run({"import", "P1", CALIPRA_REAL_PHOTO_DIR "/camera-nikon-d90-intraoralFrontal.jpg", "--slot",
                   "intraoralFrontal"})
                  .exitCode,
              0);
    ASSERT_EQ(run({"clinics", "rename", "Smile Clinic"}).exitCode, 0);

    const CliResult result = run({"export", "images", "P1", "-o", path("board")});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QStringList names{"P1_T0_01_frontalRest.jpg", "P1_T0_05_intraoralFrontal.jpg"};
    ASSERT_EQ(QDir(path("board")).entryList(QDir::Files), names);
    for (const QString& name : names) {
        const QString file = path("board/" + name);
        EXPECT_EQ(metadataTags(file), QStringList()) << name.toStdString();
        // The finished photo pixel for pixel, give or take the JPEG: nothing drawn over it.
        const QString slot = name.section('_', 3).chopped(4);
        ASSERT_EQ(run({"thumbnail", "P1", slot, path(slot + ".png"), "--max", "100000"}).exitCode, 0);
        const QImage exported(file);
        const QImage finished(path(slot + ".png"));
        ASSERT_EQ(exported.size(), finished.size()) << name.toStdString();
        EXPECT_LT(calipra::testing::meanAbsoluteDifference(exported, finished), 3) << name.toStdString();
    }

    ASSERT_EQ(run({"export", "images", "P1", "--anonymise", "-o", path("barred")}).exitCode, 0);
    // The bar over the astronaut's eyes: a block of black the plain image does not have.
    const auto blackPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) < 16 ? 1 : 0;
        return count;
    };
    const QImage barred(path("barred/P1_T0_01_frontalRest.jpg"));
    ASSERT_FALSE(barred.isNull());
    EXPECT_GT(blackPixels(barred), blackPixels(QImage(path("board/P1_T0_01_frontalRest.jpg"))) + 1000);

    EXPECT_EQ(run({"export", "images", "P1", "--stage", "T5", "-o", path("none")}).exitCode, 1);
    ASSERT_TRUE(QFile(path("a-file")).open(QIODevice::WriteOnly));
    EXPECT_EQ(run({"export", "images", "P1", "-o", path("a-file")}).exitCode, 1);
}

} // namespace

/*
 * Writes photographs as DICOM files and judges them from outside: command-line tools dump,
 * validate and convert them, and the library's own reader and importer take them back. One camera
 * JPEG, stripped once, fills the photographs made by photographFor; tests that check where colours
 * end up use the four-coloured quadrants image instead. Writer and reader are both expected to
 * throw DicomError on input they can't use.
 */
#include "CalipraKit/Dicom/DicomReader.h"
#include "CalipraKit/Dicom/DicomView.h"
#include "CalipraKit/Dicom/DicomWriter.h"

#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Dicom/DicomError.h"
#include "CalipraKit/Import/EXIFStripper.h"
#include "CalipraKit/Import/ImportService.h"
#include "CalipraKit/tests/support/DicomTools.h"
#include "CalipraKit/tests/support/RealPhotos.h"
#include "CalipraKit/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace calipra {
namespace {

using namespace test::TestImages;
using Dicom::DicomPhotograph;

// The camera's photo as the library stores it.
const QByteArray& storedPhoto()
{
    // Stripped on the first call and kept, so the bytes written into a file and the bytes later
    // searched for in it are the same array.
    static const QByteArray stripped = EXIFStripper::strip(test::RealPhotos::cameraJpegPath());
    return stripped;
}

// Leaves patientName, acquired and edited at their defaults, which is what lets the slot test
// expect an empty patient name. A test that needs them sets them on the returned copy.
DicomPhotograph photographFor(ABOSlot slot)
{
    DicomPhotograph photograph;
    photograph.jpeg = storedPhoto();
    photograph.slot = slot;
    photograph.patientCode = QStringLiteral("CASE-0042");
    photograph.stage = QStringLiteral("T1");
    photograph.studyUid = Dicom::DicomWriter::newUid();
    photograph.seriesUid = Dicom::DicomWriter::newUid();
    photograph.seriesNumber = 2;
    photograph.instanceNumber = static_cast<int>(slot) + 1;
    return photograph;
}

// Each test has its own fixture and folder. An invalid folder fails SetUp fatally, and the test
// body is then skipped.
class DicomSlots : public ::testing::TestWithParam<ABOSlot> {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    // Returns an empty path when the file can't be written, which callers must assert before
    // reading it. A DicomError from the writer isn't caught and fails the test.
    QString writeDicom(const DicomPhotograph& photograph)
    {
        const QString path = m_folder.filePath(rawValue(photograph.slot) + QStringLiteral(".dcm"));
        return writeFile(path, Dicom::DicomWriter::write(photograph)) ? path : QString();
    }

    QTemporaryDir m_folder;
};

// GIVEN the stored photo of each slot WHEN it is written as DICOM THEN Debian's validator finds
// no error, dcmdump shows the view and the patient's code and nothing of who the patient is,
// and the JPEG is in the file byte for byte.
TEST_P(DicomSlots, AreValidObjectsCarryingTheViewAndTheUnchangedJpeg)
{
    const ABOSlot slot = GetParam();
    const QString path = writeDicom(photographFor(slot));
    ASSERT_FALSE(path.isEmpty());

    EXPECT_EQ(test::DicomTools::validationErrors(path), QStringList());
    const QString dump = test::DicomTools::dump(path);
    const Dicom::DicomView& view = Dicom::viewOf(slot);
    // Decides the expected storage class; acquisition view and conditions are looked for only in
    // photos, the anatomic region in both.
    const bool photo = region(slot) != ABORegion::radiograph;
    EXPECT_TRUE(dump.contains(QStringLiteral("(0002,0010) UI =JPEGBaseline"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(photo ? QStringLiteral("=VLPhotographicImageStorage")
                                    : QStringLiteral("=SecondaryCaptureImageStorage")));
    EXPECT_TRUE(dump.contains(QStringLiteral("(0010,0020) LO [CASE-0042]")));
    EXPECT_TRUE(dump.contains(QStringLiteral("(0010,0010) PN (no value available)")));
    EXPECT_TRUE(dump.contains(QStringLiteral("(0020,4000) LT [%1^").arg(QLatin1String(view.identifier))));
    EXPECT_TRUE(dump.contains(QStringLiteral("(0008,0100) SH [%1]").arg(QLatin1String(view.anatomicRegion.value))));
    if (photo) {
        EXPECT_TRUE(
            dump.contains(QStringLiteral("(0008,0100) SH [%1]").arg(QLatin1String(view.acquisitionView.value))));
        for (const Dicom::CodedConcept& condition : view.conditions)
            EXPECT_TRUE(dump.contains(QStringLiteral("(0008,0100) SH [%1]").arg(QLatin1String(condition.value))));
    }
    EXPECT_TRUE(dump.contains(QStringLiteral("(0008,1030) LO [T1]")));
    EXPECT_TRUE(dump.contains(QStringLiteral("(0028,0004) CS [YBR_FULL_422]")));
    // dcmdump puts a text value in brackets, so this fails on a birth date with a value and passes
    // when the element is empty or absent.
    EXPECT_FALSE(dump.contains(QStringLiteral("(0010,0030) DA [")));

    const QByteArray file = readFile(path);
    EXPECT_TRUE(file.contains(storedPhoto()));
    // One fragment of the JPEG's length, padded to even.
    const qsizetype fragment = storedPhoto().size() + storedPhoto().size() % 2;
    // A JPEG of 1001 bytes has to be listed as 1002, one of 1000 as 1000; split over several
    // fragments, it wouldn't give one item of the full length.
    EXPECT_TRUE(dump.contains(QStringLiteral("# %1, 1 Item").arg(fragment))) << dump.toStdString();
}

// GIVEN a file this library wrote THEN its view names its slot, and importing it into that slot
// stores the picture as the file shows it: an occlusal view is mirror-corrected already.
TEST_P(DicomSlots, NameTheirSlotAndImportAsTheyShow)
{
    const ABOSlot slot = GetParam();
    DicomPhotograph photograph = photographFor(slot);
    const std::optional<QByteArray> quadrantsJpeg
        = ImageCodec::encode(quadrants(64, 48), ImageCodec::ImageFormat::jpeg);
    ASSERT_TRUE(quadrantsJpeg);
    // The four colours sit in known corners, so a flip shows: turned upside down, the top left
    // would be blue, and mirrored left to right it would be green.
    photograph.jpeg = *quadrantsJpeg;
    const QString path = writeDicom(photograph);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(Dicom::DicomReader::read(readFile(path)).slot, slot);
    const ImportService importer(m_folder.filePath(QStringLiteral("Library")));

    const PhotoRecord record = importer.importPhoto(path, slot);

    EXPECT_TRUE(record.fileRef.endsWith(QLatin1String(".jpg")));
    const std::optional<QImage> stored = ImageCodec::decode(QDir(importer.libraryDirectory()).filePath(record.fileRef));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), QSize(64, 48));
    EXPECT_TRUE(looksLike(colorIn(*stored, Quadrant::topLeft), Qt::red));
    EXPECT_TRUE(looksLike(colorIn(*stored, Quadrant::bottomLeft), Qt::blue));
}

// gtest allows only letters, digits and underscores in a case name and needs each to be unique, so
// the slots' raw values have to meet that.
INSTANTIATE_TEST_SUITE_P(EverySlot, DicomSlots, ::testing::ValuesIn(ABOSlots::allCases()),
                         [](const auto& testCase) { return rawValue(testCase.param).toStdString(); });

// The one acquisition time, 1 May 2024 at 09:30:05, has to show up both as the date-time
// 20240501093005 and as the study time 093005. Marking the photograph as edited makes its image
// type DERIVED, and the ë takes the name outside ASCII.
TEST(DicomWriter, NamesThePatientOnlyByTheDisplayNameAndDatesOnlyTheAcquisition)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    DicomPhotograph photograph = photographFor(ABOSlot::frontalSmiling);
    photograph.patientName = QStringLiteral("Zoë Roe");
    photograph.acquired = QDateTime(QDate(2024, 5, 1), QTime(9, 30, 5));
    photograph.edited = true;
    const QString path = folder.filePath(QStringLiteral("named.dcm"));
    ASSERT_TRUE(writeFile(path, Dicom::DicomWriter::write(photograph)));

    EXPECT_EQ(test::DicomTools::validationErrors(path), QStringList());
    const QString dump = test::DicomTools::dump(path);
    EXPECT_TRUE(dump.contains(QStringLiteral("(0010,0010) PN [Zoë Roe]"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("(0008,002a) DT [20240501093005]")));
    EXPECT_TRUE(dump.contains(QStringLiteral("(0008,0030) TM [093005]")));
    EXPECT_TRUE(dump.contains(QStringLiteral("(0008,0008) CS [DERIVED\\PRIMARY]")));
}

// Names and stage labels are the user's own text, of any length.
TEST(DicomWriter, LongNamesAndStageLabelsStayValid)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    DicomPhotograph photograph = photographFor(ABOSlot::buccalRight);
    // DICOM allows 64 characters in these values; 80 for name and code and 16 + 70 = 86 for the
    // stage are over it. Only validity is checked, not what becomes of the excess text.
    photograph.patientName = QString(80, QLatin1Char('n'));
    photograph.patientCode = QString(80, QLatin1Char('C'));
    photograph.stage = QStringLiteral("Retention check ") + QString(70, QLatin1Char('x'));
    const QString path = folder.filePath(QStringLiteral("long.dcm"));
    ASSERT_TRUE(writeFile(path, Dicom::DicomWriter::write(photograph)));

    EXPECT_EQ(test::DicomTools::validationErrors(path), QStringList());
}

TEST(DicomWriter, RefusesAnythingButABaselineJpeg)
{
    DicomPhotograph photograph = photographFor(ABOSlot::frontalRest);
    const std::optional<QByteArray> png = ImageCodec::encode(quadrants(64, 48), ImageCodec::ImageFormat::png);
    ASSERT_TRUE(png);
    // A real image of the wrong format, the first bytes of a JPEG with text behind them, and
    // nothing at all: a matching signature isn't enough to pass.
    for (const QByteArray& bytes : {*png, QByteArray("\xFF\xD8\xFF\xE0 not a JPEG"), QByteArray()}) {
        photograph.jpeg = bytes;
        EXPECT_THROW(static_cast<void>(Dicom::DicomWriter::write(photograph)), DicomError);
    }
}

// Files from elsewhere: DCMTK's own converter wraps a JPEG without any view; dcmdjpeg then stores
// the same pixels uncompressed.
TEST(DicomReader, ReadsOtherSystemsJpegAndUncompressedFilesWithoutASlot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString jpeg = folder.filePath(QStringLiteral("quadrants.jpg"));
    const std::optional<QByteArray> bytes = ImageCodec::encode(quadrants(64, 48), ImageCodec::ImageFormat::jpeg);
    ASSERT_TRUE(bytes && writeFile(jpeg, *bytes));
    const QString encapsulated = folder.filePath(QStringLiteral("encapsulated.dcm"));
    const QString uncompressed = folder.filePath(QStringLiteral("uncompressed.dcm"));
    // Order matters: dcmdjpeg reads the file img2dcm has just written.
    ASSERT_TRUE(test::DicomTools::run(QStringLiteral("img2dcm"), {jpeg, encapsulated}).succeeded);
    ASSERT_TRUE(test::DicomTools::run(QStringLiteral("dcmdjpeg"), {encapsulated, uncompressed}).succeeded);

    for (const QString& path : {encapsulated, uncompressed}) {
        const Dicom::DicomReader::DicomImage dicom = Dicom::DicomReader::read(readFile(path));
        EXPECT_EQ(dicom.slot, std::nullopt);
        const std::optional<QImage> image = ImageCodec::decode(dicom.image);
        ASSERT_TRUE(image) << path.toStdString();
        EXPECT_EQ(image->size(), QSize(64, 48));
        EXPECT_TRUE(looksLike(colorIn(*image, Quadrant::topLeft), Qt::red));
        EXPECT_TRUE(looksLike(colorIn(*image, Quadrant::bottomLeft), Qt::blue));
    }
}

TEST(DicomReader, RefusesWhatIsNoDicomImage)
{
    // The 128-byte preamble and the DICM marker make this look like a DICOM file, but no data
    // follows, so the reader has to look beyond the marker.
    QByteArray noImage(128, '\0');
    noImage += "DICM";
    for (const QByteArray& data :
         {QByteArray(), QByteArray("just some text"), noImage, readFile(test::RealPhotos::cameraJpegPath())})
        EXPECT_THROW(static_cast<void>(Dicom::DicomReader::read(data)), DicomError);
}

} // namespace
} // namespace calipra

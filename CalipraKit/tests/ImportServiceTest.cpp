/*
 * Runs ImportService on real files in temporary folders and checks both the returned PhotoRecord
 * and what lies in the library folder afterwards. The fixture writes a source picture, the test
 * imports it, and the stored file is found by joining the library path with the record's fileRef.
 * The pictures have a different colour in each corner, so a mirrored copy can be told from a
 * straight one. Failing imports are checked for the type of their error and for leaving no file
 * behind.
 */
#include "CalipraKit/Import/ImportService.h"

#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Files/FileSystemError.h"
#include "CalipraKit/Import/EXIFStripperError.h"
#include "CalipraKit/Records/Uuid.h"
#include "CalipraKit/tests/support/CaseName.h"
#include "CalipraKit/tests/support/ExifTool.h"
#include "CalipraKit/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace calipra {
namespace {

using ImageCodec::ImageFormat;
using namespace test::TestImages;
using test::PrintTo;

// Sources and library live in separate temporary folders, so a listing of the library shows just
// what an import put there. Each test gets its own fixture and therefore starts with empty
// folders.
class ImportServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // folder that was not created.
        ASSERT_TRUE(m_sources.isValid());
        ASSERT_TRUE(m_data.isValid());
    }

    // The fixture creates neither of these two folder levels, so a successful import has to make
    // them itself.
    QString libraryPath() const { return m_data.filePath(QStringLiteral("Calipra/Library")); }

    // Gives an empty string both when encoding fails and when writing fails. Callers must assert
    // that the path is not empty, or the import would fail for the wrong reason.
    QString writeSource(const QString& name, ImageFormat format, QSize size = QSize(64, 48))
    {
        const std::optional<QByteArray> bytes = ImageCodec::encode(quadrants(size.width(), size.height()), format);
        return bytes ? writeSource(name, *bytes) : QString();
    }

    QString writeSource(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_sources.filePath(name);
        return writeFile(path, bytes) ? path : QString();
    }

    // Hidden and system entries are listed too, so a leftover work file with a dot name would be
    // noticed. A folder that does not exist gives an empty list.
    QStringList storedFiles() const { return QDir(libraryPath()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir m_sources;
    QTemporaryDir m_data;
};

struct SlotCase {
    const char* name;
    std::optional<ABOSlot> slot;
    bool storedMirrored;
};

class ImportServiceSlots : public ImportServiceTest, public ::testing::WithParamInterface<SlotCase> { };

// Occlusal photos are taken through a mirror: they are stored turned the right way up, and the
// record does not mirror them a second time.
TEST_P(ImportServiceSlots, OcclusalPhotosAreStoredMirroredTopToBottom)
{
    const QString source = writeSource(QStringLiteral("photo.png"), ImageFormat::png);
    // Stops here if the source could not be written, because the checks below would then say
    // nothing about the import.
    ASSERT_FALSE(source.isEmpty());
    const ImportService service(libraryPath());

    const PhotoRecord record = service.importPhoto(source, GetParam().slot);

    EXPECT_EQ(record.slot, GetParam().slot);
    EXPECT_FALSE(record.flippedVertically);
    EXPECT_FALSE(record.flippedHorizontally);
    EXPECT_EQ(record.rotationQuarterTurns, 0);
    EXPECT_EQ(record.crop, CropRect::full());
    EXPECT_TRUE(record.exifStripped);
    EXPECT_TRUE(record.annotations.isEmpty());
    const std::optional<QImage> stored = ImageCodec::decode(QDir(libraryPath()).filePath(record.fileRef));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), QSize(64, 48));
    // Red starts at the top left. A top-to-bottom mirror moves it to the bottom left, a
    // left-to-right one would move it to the top right and a half turn to the bottom right. A
    // quarter turn is ruled out by the size check above.
    const Quadrant red = GetParam().storedMirrored ? Quadrant::bottomLeft : Quadrant::topLeft;
    EXPECT_TRUE(looksLike(colorIn(*stored, red), Qt::red));
    // The stored photo is the single entry, so the import left no intermediate file beside it.
    EXPECT_EQ(storedFiles(), QStringList{record.fileRef});
}

INSTANTIATE_TEST_SUITE_P(Slots, ImportServiceSlots,
                         ::testing::Values(SlotCase{"occlusalUpper", ABOSlot::occlusalUpper, true},
                                           SlotCase{"occlusalLower", ABOSlot::occlusalLower, true},
                                           SlotCase{"frontalRest", ABOSlot::frontalRest, false},
                                           SlotCase{"buccalLeft", ABOSlot::buccalLeft, false},
                                           SlotCase{"noSlot", std::nullopt, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct NameCase {
    const char* name;
    const char* sourceName;
    // The format the bytes are really encoded in, which may disagree with the extension in
    // sourceName.
    ImageFormat content;
    const char* storedExtension;
};

class ImportServiceNames : public ImportServiceTest, public ::testing::WithParamInterface<NameCase> { };

// The stored name's extension comes from the source's name, not from its content.
TEST_P(ImportServiceNames, StoresUnderAFreshUppercaseUuidWithTheSourceExtension)
{
    const QString source = writeSource(QString::fromLatin1(GetParam().sourceName), GetParam().content);
    ASSERT_FALSE(source.isEmpty());
    const ImportService service(libraryPath());

    const PhotoRecord record = service.importPhoto(source);

    // The character classes admit upper case only, and the group captures the UUID without the
    // extension for the comparison with the record's id.
    const QRegularExpression pattern(
        QStringLiteral("^([0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12})\\.")
        + QRegularExpression::escape(QString::fromLatin1(GetParam().storedExtension)) + '$');
    const QRegularExpressionMatch match = pattern.match(record.fileRef);
    ASSERT_TRUE(match.hasMatch()) << record.fileRef.toStdString();
    EXPECT_FALSE(record.id.isNull());
    // The file carries a UUID of its own, so a record cannot be found by searching for its id
    // among the file names.
    EXPECT_NE(uuidText(record.id), match.captured(1));
    // The content keeps its format even when the name disagrees: the PNG called x.JPG is stored as
    // .jpg and still holds a PNG.
    EXPECT_EQ(ImageCodec::formatOfFile(QDir(libraryPath()).filePath(record.fileRef)), GetParam().content);
    EXPECT_EQ(record.slot, std::nullopt);
}

// The extension is the part after the last dot in lower case, so visit.2024.Tiff gives tiff. The
// name scan has no dot and gets jpg.
INSTANTIATE_TEST_SUITE_P(SourceNames, ImportServiceNames,
                         ::testing::Values(NameCase{"noExtension", "scan", ImageFormat::jpeg, "jpg"},
                                           NameCase{"heicStaysHeic", "IMG_0001.HEIC", ImageFormat::heif, "heic"},
                                           NameCase{"pngNamedJpg", "x.JPG", ImageFormat::png, "jpg"},
                                           NameCase{"lastDotCounts", "visit.2024.Tiff", ImageFormat::tiff, "tiff"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Phones and messaging apps send WebP; the library keeps it as a JPEG without its metadata.
TEST_F(ImportServiceTest, AWebPIsStoredAsAJpegWithoutItsMetadata)
{
    QByteArray webp;
    QBuffer buffer(&webp);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    // save returns false when Qt has no WebP writer, so the test needs that image plugin and stops
    // here without it.
    ASSERT_TRUE(quadrants(64, 48).save(&buffer, "WEBP", 90));
    const QString source = writeSource(QStringLiteral("chat photo.webp"), webp);
    ASSERT_FALSE(source.isEmpty());
    ASSERT_TRUE(
        test::ExifTool::writeTags(source, {QStringLiteral("-Artist=Dr Roe"), QStringLiteral("-Model=Phone 12")}));
    // Proves that the tag reached the source; otherwise its absence from the stored file would
    // mean nothing.
    ASSERT_TRUE(test::ExifTool::tags(source).contains(QStringLiteral("IFD0:Artist")));
    const ImportService service(libraryPath());

    const PhotoRecord record = service.importPhoto(source, ABOSlot::frontalRest);

    EXPECT_TRUE(record.fileRef.endsWith(QLatin1String(".jpg"))) << record.fileRef.toStdString();
    const QString stored = QDir(libraryPath()).filePath(record.fileRef);
    EXPECT_EQ(ImageCodec::formatOfFile(stored), ImageFormat::jpeg);
    const QJsonObject tags = test::ExifTool::tags(stored);
    EXPECT_FALSE(tags.contains(QStringLiteral("IFD0:Artist")));
    EXPECT_FALSE(tags.contains(QStringLiteral("IFD0:Model")));
    const std::optional<QImage> image = ImageCodec::decode(stored);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(64, 48));
    // The colours have been through two lossy encodings, so they are compared for likeness and not
    // for equality. Two opposite corners also show that the picture was not turned or mirrored.
    EXPECT_TRUE(looksLike(colorIn(*image, Quadrant::topLeft), Qt::red));
    EXPECT_TRUE(looksLike(colorIn(*image, Quadrant::bottomRight), Qt::white));
}

TEST_F(ImportServiceTest, TwoImportsOfOneFileGetTwoFiles)
{
    const QString source = writeSource(QStringLiteral("photo.jpg"), ImageFormat::jpeg);
    ASSERT_FALSE(source.isEmpty());
    const ImportService service(libraryPath());

    const PhotoRecord first = service.importPhoto(source);
    const PhotoRecord second = service.importPhoto(source);

    EXPECT_NE(first.fileRef, second.fileRef);
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(storedFiles().size(), 2);
}

TEST_F(ImportServiceTest, ATextFileNamedJpgIsUnreadableAndLeavesNothing)
{
    const QString source = writeSource(QStringLiteral("x.jpg"), QByteArray("This is a text file, not a photo.\n"));
    ASSERT_FALSE(source.isEmpty());
    const ImportService service(libraryPath());

    // Written as a try block because the error's code has to be read, which EXPECT_THROW does not
    // offer. An exception of another type escapes and fails the test as well.
    try {
        static_cast<void>(service.importPhoto(source, ABOSlot::frontalRest));
        FAIL() << "imported a text file";
    } catch (const EXIFStripperError& error) {
        EXPECT_EQ(error.code(), EXIFStripperError::Code::unreadable);
    }
    // Holds whether or not the import had already created the library folder, since a missing
    // folder also lists as empty.
    EXPECT_TRUE(storedFiles().isEmpty());
}

TEST_F(ImportServiceTest, AMissingSourceThrowsTheFileSystemErrorAndLeavesNothing)
{
    const QString missing = m_sources.filePath(QStringLiteral("gone.jpg"));
    const ImportService service(libraryPath());

    try {
        static_cast<void>(service.importPhoto(missing));
        FAIL() << "imported a missing file";
    } catch (const FileSystemError& error) {
        // The error names the source that could not be read, not the place in the library where
        // the photo would have gone.
        EXPECT_EQ(error.path(), missing);
    }
    EXPECT_TRUE(storedFiles().isEmpty());
}

TEST_F(ImportServiceTest, ALibraryFolderThatCannotBeCreatedThrowsTheFileSystemError)
{
    const QString source = writeSource(QStringLiteral("photo.jpg"), ImageFormat::jpeg);
    ASSERT_FALSE(source.isEmpty());
    // A regular file where a parent folder should be: not even root can create the folder.
    const QString blocker = writeSource(QStringLiteral("blocker"), QByteArray("file"));
    ASSERT_FALSE(blocker.isEmpty());
    const ImportService service(blocker + QStringLiteral("/Library"));

    EXPECT_THROW(static_cast<void>(service.importPhoto(source)), FileSystemError);
    // The failed import added nothing next to the blocking file. The listing is sorted by name, so
    // the expected order is fixed.
    EXPECT_EQ(QDir(m_sources.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"blocker", "photo.jpg"}));
}

TEST_F(ImportServiceTest, ImportPhotosSkipsAFailureAndKeepsTheOrder)
{
    // The two good pictures differ in width, 30 and 40, because the stored names are random and
    // cannot show which record belongs to which source.
    const QString first = writeSource(QStringLiteral("a.png"), ImageFormat::png, QSize(30, 20));
    const QString unreadable = writeSource(QStringLiteral("b.jpg"), QByteArray("not a photo"));
    const QString third = writeSource(QStringLiteral("c.jpg"), ImageFormat::jpeg, QSize(40, 20));
    ASSERT_FALSE(first.isEmpty() || unreadable.isEmpty() || third.isEmpty());
    const ImportService service(libraryPath());

    const QList<PhotoRecord> records = service.importPhotos({first, unreadable, third});

    // Fatal on purpose: the lines below index both records.
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(ImageCodec::pixelSize(QDir(libraryPath()).filePath(records[0].fileRef)), QSize(30, 20));
    EXPECT_EQ(ImageCodec::pixelSize(QDir(libraryPath()).filePath(records[1].fileRef)), QSize(40, 20));
    EXPECT_TRUE(records[0].fileRef.endsWith(QLatin1String(".png")));
    EXPECT_EQ(records[1].slot, std::nullopt);
    // The unreadable file in the middle left nothing in the library.
    EXPECT_EQ(storedFiles().size(), 2);
}

} // namespace
} // namespace calipra

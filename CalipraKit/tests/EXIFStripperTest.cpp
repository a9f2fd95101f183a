/*
 * Builds images with a known colour pattern, colour profile and planted metadata, strips them, and
 * uses exiftool as an independent witness to what is left. The fixture records the tags an image
 * has before planting, so a test can list the names that were added and demand that they are gone
 * while format and profile remain. A search for the planted text backs that up, because a value
 * could survive under another tag name. The last tests pin down which exception bad data and a
 * missing file raise.
 */
#include "CalipraKit/Import/EXIFStripper.h"

#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Files/FileSystemError.h"
#include "CalipraKit/Import/EXIFStripperError.h"
#include "CalipraKit/tests/support/CaseName.h"
#include "CalipraKit/tests/support/ExifTool.h"
#include "CalipraKit/tests/support/JpegQuantization.h"
#include "CalipraKit/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QTemporaryDir>

namespace calipra {
namespace {

using ImageCodec::ImageFormat;
using namespace test::TestImages;
using test::PrintTo;

// What a camera and a photo manager write: location, camera, dates, author, keywords, comments.
const QStringList kIdentifyingTags{"-Make=Canon",
                                   "-Model=EOS R5",
                                   "-Software=Camera OS 2.1",
                                   "-Artist=Dr Roe",
                                   "-DateTimeOriginal=2024:05:01 10:00:00",
                                   "-GPSLatitude=48.8566",
                                   "-GPSLatitudeRef=N",
                                   "-GPSLongitude=2.3522",
                                   "-GPSLongitudeRef=E",
                                   "-XMP-dc:Creator=Dr Roe",
                                   "-XMP-dc:Description=Jane Roe",
                                   "-IPTC:Keywords=Jane Roe"};

// Tests must call makeFixture before addedTags, which compares with the tags makeFixture recorded.
// That baseline belongs to the latest fixture only, so a test that makes two can't ask about the
// first.
class EXIFStripperTest : public ::testing::Test {
protected:
    // Writes the image in the format and then the tags into it with exiftool.
    QString makeFixture(const QString& name, ImageFormat format, const QStringList& tags, int quality = 95)
    {
        QImage image = quadrants(64, 48);
        // Adobe RGB isn't the usual sRGB, so a profile replaced by a default one would show up in
        // the comparisons.
        image.setColorSpace(QColorSpace::AdobeRgb);
        const std::optional<QByteArray> bytes = ImageCodec::encode(image, format, quality);
        const QString path = m_folder.filePath(name);
        if (!bytes || !writeFile(path, *bytes))
            return {};
        // Has to be read before the tags are written, or nothing would count as added. A tag
        // already there whose value merely changes doesn't count either.
        m_plainTags = test::ExifTool::tags(path);
        return test::ExifTool::writeTags(path, tags) ? path : QString();
    }

    // The tags exiftool added to the fixture.
    [[nodiscard]] QStringList addedTags(const QString& path) const
    {
        QStringList added;
        const QJsonObject tagged = test::ExifTool::tags(path);
        for (auto it = tagged.begin(); it != tagged.end(); ++it) {
            if (!m_plainTags.contains(it.key()))
                added << it.key();
        }
        return added;
    }

    QString stripInto(const QString& source, const QString& name)
    {
        const QString path = m_folder.filePath(name);
        return writeFile(path, EXIFStripper::strip(source)) ? path : QString();
    }

    QTemporaryDir m_folder;
    QJsonObject m_plainTags;
};

// Anything left of the identifying text, anywhere exiftool looks.
void expectNoIdentifyingText(const QString& path)
{
    // Everything is joined into one JSON text, so a leftover counts wherever it turns up. "48 deg"
    // is how exiftool prints the planted latitude 48.8566, and "Roe" covers both planted names.
    const QByteArray everything = QJsonDocument(test::ExifTool::tags(path)).toJson();
    for (const char* text : {"Canon", "EOS R5", "Camera OS", "Roe", "2024:05:01", "48 deg"})
        EXPECT_FALSE(everything.contains(text)) << text << " in " << everything.toStdString();
}

// GIVEN a JPEG as a camera writes it: quality 80, stored sideways with orientation tag 6
// (turn 90 degrees clockwise), GPS, camera, date, XMP, IPTC and a comment, and a colour profile.
TEST_F(EXIFStripperTest, CameraJpegComesOutUprightWithItsOwnCompressionAndOnlyItsProfile)
{
    ASSERT_TRUE(m_folder.isValid());
    // The # after Orientation makes exiftool take 6 as the stored number rather than as a
    // description. Quality 80 is checked again at the end through the quantization tables.
    const QString source = makeFixture("camera.jpg", ImageFormat::jpeg,
                                       kIdentifyingTags + QStringList{"-Comment=Jane Roe", "-Orientation#=6"}, 80);
    ASSERT_FALSE(source.isEmpty());
    const QStringList added = addedTags(source);
    // Proves the tags really went in; otherwise the checks below would pass on a fixture that
    // never held them.
    for (const char* tag : {"GPS:GPSLatitude", "IFD0:Make", "IFD0:Model", "ExifIFD:DateTimeOriginal", "XMP-dc:Creator",
                            "IPTC:Keywords", "File:Comment", "IFD0:Orientation"})
        ASSERT_TRUE(added.contains(tag)) << tag << " missing from the fixture";

    const QString stripped = stripInto(source, "stripped.jpg");
    ASSERT_FALSE(stripped.isEmpty());

    const QJsonObject tags = test::ExifTool::tags(stripped);
    EXPECT_EQ(tags["File:FileType"].toString(), "JPEG");
    for (const QString& tag : added)
        EXPECT_FALSE(tags.contains(tag)) << tag.toStdString() << " survived";
    expectNoIdentifyingText(stripped);
    EXPECT_EQ(test::ExifTool::iccProfile(stripped), test::ExifTool::iccProfile(source));

    // Upright: the stored 64 x 48 turned clockwise, with the stored top-left corner at the top right.
    const std::optional<QImage> image = ImageCodec::decode(stripped, ImageCodec::Orientation::asStored);
    ASSERT_TRUE(image);
    // Decoding with asStored leaves any orientation tag out of account, so the swapped size has to
    // come from the pixels themselves.
    EXPECT_EQ(image->size(), QSize(48, 64));
    EXPECT_TRUE(looksLike(colorIn(*image, Quadrant::topRight), Qt::red));
    EXPECT_TRUE(looksLike(colorIn(*image, Quadrant::topLeft), Qt::blue));
    EXPECT_TRUE(looksLike(colorIn(*image, Quadrant::bottomRight), Qt::green));

    // Not encoded again: libjpeg derives its tables from the quality, and these are still 80's.
    EXPECT_TRUE(test::JpegQuantization::encodedAtQuality(readFile(stripped), 80));
}

// ownTags are the arguments that make exiftool write, ownTagsExpected the names read back
// afterwards, so "-PNG:Author=Dr Roe" pairs with "PNG:Author". The lists needn't match: the TIFF
// adds no tags of its own but expects IPTC:Keywords from the common ones.
struct ContainerCase {
    const char* name;
    ImageFormat format;
    const char* fileName;
    // Tags only this container can hold.
    QStringList ownTags;
    QStringList ownTagsExpected;
};

// The base fixture is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class EXIFStripperContainers : public EXIFStripperTest, public ::testing::WithParamInterface<ContainerCase> { };

TEST_P(EXIFStripperContainers, KeepTheirFormatAndProfileAndLoseEveryAddedTag)
{
    ASSERT_TRUE(m_folder.isValid());
    const ContainerCase& container = GetParam();
    const QString source = makeFixture(container.fileName, container.format, kIdentifyingTags + container.ownTags);
    ASSERT_FALSE(source.isEmpty());
    const QStringList added = addedTags(source);
    for (const QString& tag : QStringList{"IFD0:Make", "GPS:GPSLatitude", "XMP-dc:Creator"} + container.ownTagsExpected)
        ASSERT_TRUE(added.contains(tag)) << tag.toStdString() << " missing from the fixture";

    const QString stripped = stripInto(source, QStringLiteral("stripped-") + container.fileName);
    ASSERT_FALSE(stripped.isEmpty());

    EXPECT_EQ(ImageCodec::formatOfFile(stripped), container.format);
    const QJsonObject tags = test::ExifTool::tags(stripped);
    for (const QString& tag : added)
        EXPECT_FALSE(tags.contains(tag)) << tag.toStdString() << " survived";
    expectNoIdentifyingText(stripped);
    // Compared with the profile Qt generates, not with the source's, so a profile lost while the
    // fixture was made fails too.
    EXPECT_EQ(test::ExifTool::iccProfile(stripped), QColorSpace(QColorSpace::AdobeRgb).iccProfile());
    const std::optional<QImage> image = ImageCodec::decode(stripped);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(64, 48));
    EXPECT_TRUE(looksLike(colorIn(*image, Quadrant::topLeft), Qt::red));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryContainer, EXIFStripperContainers,
    ::testing::Values(
        ContainerCase { "jpeg", ImageFormat::jpeg, "photo.jpg", { "-Comment=Jane Roe" }, { "File:Comment" } },
        // Text chunks: tEXt from exiftool, which also copies Make and Model into them.
        ContainerCase { "pngWithTextChunks", ImageFormat::png, "photo.png",
            { "-PNG:Author=Dr Roe", "-PNG:Comment=Jane Roe" }, { "PNG:Author", "PNG:Comment" } },
        ContainerCase { "tiff", ImageFormat::tiff, "photo.tif", {}, { "IPTC:Keywords" } },
        ContainerCase { "heic", ImageFormat::heif, "photo.heic", {}, {} }),
    [](const auto& testCase) { return std::string(testCase.param.name); });
// clang-format on

TEST(EXIFStripper, DataThatIsNoReadableImageIsUnreadable)
{
    QByteArray bmp;
    QBuffer buffer(&bmp);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    // A valid image that Qt can write, yet strip has to refuse it just as it does damaged data.
    ASSERT_TRUE(quadrants(8, 8).save(&buffer, "BMP"));
    const std::optional<QByteArray> jpeg = ImageCodec::encode(quadrants(64, 48), ImageFormat::jpeg);
    ASSERT_TRUE(jpeg);
    // A JPEG cut off inside its header: the signature is right but nothing decodes.
    const QByteArray truncatedJpeg = jpeg->left(40);

    for (const QByteArray& data : {QByteArray(), QByteArray("just some text"), bmp, truncatedJpeg}) {
        try {
            // Returning normally is the failure: it is recorded with the first 16 bytes in hex and
            // the loop goes on to the next input. An exception of another type isn't caught and
            // ends the test.
            static_cast<void>(EXIFStripper::strip(data));
            ADD_FAILURE() << "stripped " << data.left(16).toHex().toStdString();
        } catch (const EXIFStripperError& error) {
            EXPECT_EQ(error.code(), EXIFStripperError::Code::unreadable);
        }
    }
}

// A missing file must not be reported as an unreadable image; the error names the path that was
// asked for.
TEST(EXIFStripper, AFileThatCannotBeReadThrowsTheFileSystemError)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("missing.jpg"));
    try {
        static_cast<void>(EXIFStripper::strip(missing));
        FAIL() << "stripped a missing file";
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.path(), missing);
        EXPECT_FALSE(error.message().isEmpty());
    }
}

} // namespace
} // namespace calipra

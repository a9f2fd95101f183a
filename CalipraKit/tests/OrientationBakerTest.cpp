/*
 * Checks the turning and mirroring of pixels, first in memory through transformed and then on
 * files that bake rewrites in place. A tiny image with one colour per pixel shows where each pixel
 * went, and serves where nothing is lost in encoding. Files mostly hold a 64 x 48 image of four
 * coloured quadrants, where the size and the place of the red quadrant reveal the turn even after
 * lossy compression. The fixture writes these files to a temporary folder, and the parameterised
 * classes derive from it to run one check over several turns or formats. Further tests cover
 * metadata and the files that must stay untouched.
 */
#include "CalipraKit/Import/OrientationBaker.h"

#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/tests/support/CaseName.h"
#include "CalipraKit/tests/support/ExifTool.h"
#include "CalipraKit/tests/support/JpegQuantization.h"
#include "CalipraKit/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <QColorSpace>
#include <QFileInfo>
#include <QTemporaryDir>

namespace calipra {
namespace {

using ImageCodec::ImageFormat;
using namespace test::TestImages;
using test::PrintTo;

// A 3 x 2 image whose pixels are the letters of "abc/def", one colour each.
const QList<QRgb> kLetterColors{0xff000000, 0xff0000ff, 0xff00ff00, 0xffff0000, 0xffffff00, 0xffffffff};

QImage letterImage()
{
    QImage image(3, 2, QImage::Format_RGB32);
    // The index runs along the rows: i = 4, the letter e, lands at x = 1, y = 1.
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, kLetterColors[i]);
    return image;
}

// Turns pixels back into letters by their position in the palette, with a slash between rows. The
// match is exact, so it suits only lossless images. A colour outside the palette gives index -1,
// which prints as the character before 'a' and so fails the comparison.
QString lettersOf(const QImage& image)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x)
            row += QChar(static_cast<char16_t>(u'a' + kLetterColors.indexOf(image.pixel(x, y))));
        rows << row;
    }
    return rows.join('/');
}

// The name becomes the suffix of the test's name, so it must be unique within the suite and hold
// only letters, digits or underscores. The expected text has one group of letters per row of the
// result.
struct TransformCase {
    const char* name;
    int quarterTurns;
    bool flipHorizontally;
    bool flipVertically;
    const char* expected;
};

class OrientationBakerTransform : public ::testing::TestWithParam<TransformCase> { };

// The order matters once both steps are asked for. Mirroring abc/def left to right gives cba/fed,
// and a clockwise turn then gives fc/eb/da; turning first and mirroring afterwards would give
// ad/be/cf.
TEST_P(OrientationBakerTransform, MirrorsThenTurnsClockwise)
{
    const TransformCase& transform = GetParam();
    QImage image = letterImage();
    // A profile other than sRGB shows whether the result carries over the source's colour space or
    // falls back to a default.
    image.setColorSpace(QColorSpace::AdobeRgb);
    const std::optional<QImage> result = OrientationBaker::transformed(
        image, transform.quarterTurns, transform.flipHorizontally, transform.flipVertically);
    ASSERT_TRUE(result);
    EXPECT_EQ(lettersOf(*result), transform.expected);
    EXPECT_EQ(result->colorSpace(), image.colorSpace());
}

// Quarter turns count modulo four in both directions: 5 acts as 1, 3 as -1, and -6 as 2, since -6
// + 8 = 2.
INSTANTIATE_TEST_SUITE_P(TurnsAndMirrors, OrientationBakerTransform,
                         ::testing::Values(TransformCase{"none", 0, false, false, "abc/def"},
                                           TransformCase{"fullCircle", 4, false, false, "abc/def"},
                                           TransformCase{"clockwise", 1, false, false, "da/eb/fc"},
                                           TransformCase{"fiveIsOne", 5, false, false, "da/eb/fc"},
                                           TransformCase{"anticlockwise", -1, false, false, "cf/be/ad"},
                                           TransformCase{"threeIsAnticlockwise", 3, false, false, "cf/be/ad"},
                                           TransformCase{"halfTurn", 2, false, false, "fed/cba"},
                                           TransformCase{"minusSixIsHalfTurn", -6, false, false, "fed/cba"},
                                           TransformCase{"mirrorLeftRight", 0, true, false, "cba/fed"},
                                           TransformCase{"mirrorTopBottom", 0, false, true, "def/abc"},
                                           TransformCase{"mirrorLeftRightThenTurn", 1, true, false, "fc/eb/da"},
                                           TransformCase{"mirrorTopBottomThenTurn", 1, false, true, "ad/be/cf"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class OrientationBakerTest : public ::testing::Test {
protected:
    // Reports failure as an empty path, because GoogleTest's ASSERT macros work only in functions
    // that return void. Callers check isEmpty() before they go on.
    QString writeFixture(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        return writeFile(path, bytes) ? path : QString();
    }

    QString writeFixture(const QString& name, ImageFormat format)
    {
        // The sides differ, so a quarter turn shows in the size alone: 64 x 48 becomes 48 x 64.
        const std::optional<QByteArray> bytes = ImageCodec::encode(quadrants(64, 48), format);
        return bytes ? writeFixture(name, *bytes) : QString();
    }

    // The fixture has no SetUp check, so each test asserts that the folder is valid before writing
    // to it.
    QTemporaryDir m_folder;
};

TEST_F(OrientationBakerTest, NothingToDoLeavesTheFileUntouched)
{
    ASSERT_TRUE(m_folder.isValid());
    const QString path = writeFixture("photo.jpg", ImageFormat::jpeg);
    ASSERT_FALSE(path.isEmpty());
    const QByteArray before = readFile(path);
    // Equal bytes alone would not rule out a rewrite with the same content; the modification time
    // is compared as well.
    const QDateTime modified = QFileInfo(path).lastModified();

    // These are all whole circles. Having nothing to do counts as success, so bake returns true.
    for (const int quarterTurns : {0, 4, -8})
        EXPECT_TRUE(OrientationBaker::bake(path, quarterTurns, false, false)) << quarterTurns;
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
}

// Red starts in the top left quadrant, and redEndsIn names where the operation carries it. A
// clockwise turn takes it to the top right, an anticlockwise one to the bottom left.
struct BakeCase {
    const char* name;
    int quarterTurns;
    bool flipVertically;
    QSize expectedSize;
    Quadrant redEndsIn;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class OrientationBakerJpeg : public OrientationBakerTest, public ::testing::WithParamInterface<BakeCase> { };

TEST_P(OrientationBakerJpeg, RewritesThePixelsAsJpegAtQuality95)
{
    ASSERT_TRUE(m_folder.isValid());
    const BakeCase& bake = GetParam();
    const QString path = writeFixture("photo.jpg", ImageFormat::jpeg);
    ASSERT_FALSE(path.isEmpty());

    EXPECT_TRUE(OrientationBaker::bake(path, bake.quarterTurns, false, bake.flipVertically));

    const std::optional<QImage> image = ImageCodec::decode(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), bake.expectedSize);
    EXPECT_TRUE(looksLike(colorIn(*image, bake.redEndsIn), Qt::red));
    // The quality is checked on the stored bytes, since the decoded pixels do not reveal it
    // reliably.
    EXPECT_TRUE(test::JpegQuantization::encodedAtQuality(readFile(path), 95));
}

INSTANTIATE_TEST_SUITE_P(TurnsAndMirrors, OrientationBakerJpeg,
                         ::testing::Values(BakeCase{"clockwise", 1, false, QSize(48, 64), Quadrant::topRight},
                                           BakeCase{"anticlockwise", -1, false, QSize(48, 64), Quadrant::bottomLeft},
                                           BakeCase{"halfTurn", 2, false, QSize(64, 48), Quadrant::bottomRight},
                                           BakeCase{"mirrorTopBottom", 0, true, QSize(64, 48), Quadrant::bottomLeft}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct FormatCase {
    const char* name;
    ImageFormat written;
    ImageFormat expected;
};

class OrientationBakerFormats : public OrientationBakerTest, public ::testing::WithParamInterface<FormatCase> { };

TEST_P(OrientationBakerFormats, WritesTheSameFormatBack)
{
    ASSERT_TRUE(m_folder.isValid());
    // The file name has no extension, so the format to write back has to come from the content.
    const QString path = writeFixture("photo", GetParam().written);
    ASSERT_FALSE(path.isEmpty());

    EXPECT_TRUE(OrientationBaker::bake(path, 1, false, false));

    EXPECT_EQ(ImageCodec::formatOfFile(path), GetParam().expected);
    const std::optional<QImage> image = ImageCodec::decode(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(48, 64));
    EXPECT_TRUE(looksLike(colorIn(*image, Quadrant::topRight), Qt::red));
}

INSTANTIATE_TEST_SUITE_P(Formats, OrientationBakerFormats,
                         ::testing::Values(FormatCase{"png", ImageFormat::png, ImageFormat::png},
                                           FormatCase{"tiff", ImageFormat::tiff, ImageFormat::tiff},
                                           FormatCase{"heif", ImageFormat::heif, ImageFormat::heif}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(OrientationBakerTest, PngIsTurnedWithoutLosingAPixel)
{
    ASSERT_TRUE(m_folder.isValid());
    const QString path = writeFixture("letters.png", *ImageCodec::encode(letterImage(), ImageFormat::png));
    ASSERT_FALSE(path.isEmpty());

    EXPECT_TRUE(OrientationBaker::bake(path, -1, false, false));

    EXPECT_EQ(ImageCodec::formatOfFile(path), ImageFormat::png);
    const std::optional<QImage> image = ImageCodec::decode(path);
    ASSERT_TRUE(image);
    // PNG is lossless, so each letter can be checked after the trip through the file. The
    // conversion brings the decoded image to the opaque format that the palette values are written
    // in.
    EXPECT_EQ(lettersOf(image->convertToFormat(QImage::Format_RGB32)), "cf/be/ad");
}

// A type the library reads but does not write is written back as JPEG at quality 95.
TEST_F(OrientationBakerTest, AFileOfAnotherTypeBecomesJpegAtQuality95)
{
    ASSERT_TRUE(m_folder.isValid());
    const QString path = m_folder.filePath("scan.bmp");
    ASSERT_TRUE(quadrants(64, 48).save(path, "BMP"));
    // This precondition keeps the test on the fallback path: the format lookup must not recognise
    // the file before the bake.
    ASSERT_EQ(ImageCodec::formatOfFile(path), std::nullopt);

    EXPECT_TRUE(OrientationBaker::bake(path, 1, false, false));

    // The path still ends in .bmp although the content is now JPEG, so a file's extension says
    // nothing certain about its format after a bake.
    EXPECT_EQ(ImageCodec::formatOfFile(path), ImageFormat::jpeg);
    EXPECT_EQ(ImageCodec::pixelSize(path), QSize(48, 64));
    EXPECT_TRUE(test::JpegQuantization::encodedAtQuality(readFile(path), 95));
}

// The stored pixels are turned, whatever an orientation tag says; the tag and the other
// metadata go, the colour profile stays.
TEST_F(OrientationBakerTest, IgnoresTheOrientationTagAndKeepsOnlyTheProfile)
{
    ASSERT_TRUE(m_folder.isValid());
    QImage image = quadrants(64, 48);
    image.setColorSpace(QColorSpace::AdobeRgb);
    const QString path = writeFixture("tagged.jpg", *ImageCodec::encode(image, ImageFormat::jpeg));
    ASSERT_FALSE(path.isEmpty());
    // The # suffix makes ExifTool take the value as a number; orientation 6 asks viewers to turn
    // the image clockwise by a quarter. Had bake applied the tag before its own turn, the result
    // would be a half turn: 64 x 48 with red at the bottom right.
    ASSERT_TRUE(test::ExifTool::writeTags(path, {"-Orientation#=6", "-Make=Canon", "-XMP-dc:Creator=Dr Roe"}));

    EXPECT_TRUE(OrientationBaker::bake(path, 1, false, false));

    // Reading the pixels as stored keeps the decoder from applying a tag itself and hiding what is
    // in the file.
    const std::optional<QImage> stored = ImageCodec::decode(path, ImageCodec::Orientation::asStored);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), QSize(48, 64));
    EXPECT_TRUE(looksLike(colorIn(*stored, Quadrant::topRight), Qt::red));
    const QJsonObject tags = test::ExifTool::tags(path);
    // An orientation tag left behind would make viewers turn the already turned pixels once more.
    for (const char* tag : {"IFD0:Orientation", "IFD0:Make", "XMP-dc:Creator"})
        EXPECT_FALSE(tags.contains(tag)) << tag;
    EXPECT_EQ(test::ExifTool::iccProfile(path), QColorSpace(QColorSpace::AdobeRgb).iccProfile());
}

TEST_F(OrientationBakerTest, AFileThatIsNoImageIsLeftAsItWas)
{
    ASSERT_TRUE(m_folder.isValid());
    // The .jpg name does not make it an image; bake has to refuse on the content and return false.
    const QString text = writeFixture("x.jpg", QByteArray("not an image"));
    ASSERT_FALSE(text.isEmpty());
    const QString missing = m_folder.filePath("missing.jpg");

    EXPECT_FALSE(OrientationBaker::bake(text, 1, false, false));
    EXPECT_FALSE(OrientationBaker::bake(missing, 1, true, false));

    EXPECT_EQ(readFile(text), "not an image");
    EXPECT_FALSE(QFileInfo::exists(missing));
    // Hidden files are listed too, so a leftover working file from a failed bake would show up
    // here, as would a newly created missing.jpg.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"x.jpg"});
}

} // namespace
} // namespace calipra

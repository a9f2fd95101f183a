/*
 * Exercises the image codec on generated images: encoding and decoding in four formats, format
 * detection, orientation, reduced-size decoding, atomic writing and re-encoding of JPEGs. Most
 * tests encode a picture with a known colour in each corner, send it through the codec, and
 * compare size and corner colours, which reveals turns, mirroring and swapped channels. Profiles
 * and leftover text are checked with exiftool, so the codec does not vouch for its own output. Bad
 * input is expected to give an empty optional or false, not an exception. Parameterized suites
 * take their rows from the tables that follow them.
 */
#include "CalipraKit/Codec/ImageCodec.h"

#include "CalipraKit/tests/support/CaseName.h"
#include "CalipraKit/tests/support/ExifTool.h"
#include "CalipraKit/tests/support/RealPhotos.h"
#include "CalipraKit/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QTemporaryDir>

namespace calipra {
namespace {

using ImageCodec::ImageFormat;
using ImageCodec::Orientation;
using namespace test::TestImages;
using test::PrintTo;

// One row per format; the name becomes part of the test's name and the file name supplies the
// usual extension.
struct FormatCase {
    const char* name;
    ImageFormat format;
    const char* fileName;
};

class ImageCodecRoundTrip : public ::testing::TestWithParam<FormatCase> { };

// GIVEN an image carrying a colour profile and a text entry, WHEN it is encoded, THEN the file
// is detected as that format, decodes to the same picture, keeps the profile byte for byte
// and carries none of the text.
TEST_P(ImageCodecRoundTrip, KeepsPixelsAndProfileButNoText)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage image = quadrants(64, 48);
    image.setColorSpace(QColorSpace::AdobeRgb);
    // Qt keeps such entries with the image, and some of its writers store them in the file, for
    // instance as PNG text chunks. The encoder has to leave them out.
    image.setText(QStringLiteral("Patient"), QStringLiteral("Jane Roe"));

    const std::optional<QByteArray> bytes = ImageCodec::encode(image, GetParam().format);
    ASSERT_TRUE(bytes);
    const QString path = folder.filePath(QString::fromLatin1(GetParam().fileName));
    ASSERT_TRUE(writeFile(path, *bytes));

    // Detection is checked on the bytes in memory and on the file, since these are separate
    // functions that must agree.
    EXPECT_EQ(ImageCodec::formatOf(*bytes), GetParam().format);
    EXPECT_EQ(ImageCodec::formatOfFile(path), GetParam().format);
    EXPECT_EQ(ImageCodec::pixelSize(path), QSize(64, 48));
    const std::optional<QImage> decoded = ImageCodec::decode(path);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), QSize(64, 48));
    EXPECT_TRUE(looksLike(colorIn(*decoded, Quadrant::topLeft), Qt::red));
    EXPECT_TRUE(looksLike(colorIn(*decoded, Quadrant::bottomLeft), Qt::blue));
    EXPECT_EQ(decoded->colorSpace(), QColorSpace(QColorSpace::AdobeRgb));

    // Reads the profile out of the file with exiftool and compares it byte for byte, which is
    // stricter than the colour space comparison on the decoded image.
    EXPECT_EQ(test::ExifTool::iccProfile(path), QColorSpace(QColorSpace::AdobeRgb).iccProfile());
    const QJsonObject tags = test::ExifTool::tags(path);
    // An empty report would make the two text searches below pass without having looked at
    // anything.
    ASSERT_FALSE(tags.isEmpty());
    const QByteArray everything = QJsonDocument(tags).toJson();
    EXPECT_FALSE(everything.contains("Jane Roe")) << everything.toStdString();
    // The entry's key must be gone as well as its value.
    EXPECT_FALSE(everything.contains("Patient")) << everything.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, ImageCodecRoundTrip,
                         ::testing::Values(FormatCase{"jpeg", ImageFormat::jpeg, "a.jpg"},
                                           FormatCase{"png", ImageFormat::png, "a.png"},
                                           FormatCase{"tiff", ImageFormat::tiff, "a.tif"},
                                           FormatCase{"heif", ImageFormat::heif, "a.heic"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ImageCodecFormat, ContentThatIsNotOneOfTheFourFormatsHasNone)
{
    QByteArray bmp;
    {
        // The inner block destroys the buffer, and with it the open device on bmp, before the
        // bytes are used below.
        QBuffer buffer(&bmp);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(quadrants(8, 8).save(&buffer, "BMP"));
    }
    // The literal is split because a hex escape takes every hex digit that follows: joined up, the
    // f of ftyp would become part of \x18. The value 0x18 is 24, the length of this box: size,
    // type, major brand, version and two compatible brands, at 4 bytes each.
    static const char avifFileType[] = "\0\0\0\x18"
                                       "ftypavif\0\0\0\0avifmif1";
    // The length is given explicitly because the header contains zero bytes, which would end a
    // plain C string; the 1 taken off is the literal's terminator.
    const QByteArray avifHeader(avifFileType, sizeof(avifFileType) - 1);
    // The two-byte input is the beginning of a JPEG signature and must not be enough. The AVIF
    // header uses the same container as HEIF and also lists the brand mif1, so it must not be
    // taken for HEIF.
    for (const QByteArray& data : {QByteArray(), QByteArray("\xFF\xD8"), QByteArray("just some text"), bmp, avifHeader})
        EXPECT_EQ(ImageCodec::formatOf(data), std::nullopt) << data.left(16).toHex().toStdString();
}

// Qt refuses to decode more than 128 MB by default, about 32 megapixels.
TEST(ImageCodecFormat, DecodesPhotosLargerThanQtAcceptsByDefault)
{
    // 8256 x 5504 pixels at 4 bytes each come to about 173 MB, well over the default limit.
    QImage large(8256, 5504, QImage::Format_RGB32); // 45 megapixels, as from a full-frame camera
    large.fill(Qt::darkCyan);
    const std::optional<QByteArray> bytes = ImageCodec::encode(large, ImageFormat::jpeg);
    ASSERT_TRUE(bytes);
    // Releases the source pixels before decoding, so that two images of this size are not in
    // memory together.
    large = QImage();

    const std::optional<QImage> decoded = ImageCodec::decode(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), QSize(8256, 5504));
}

TEST(ImageCodecFormat, UnreadableInputGivesNone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The name ends in .jpg but the content is text, so a result based on the extension would be
    // caught.
    const QString text = folder.filePath(QStringLiteral("x.jpg"));
    ASSERT_TRUE(writeFile(text, "not an image"));
    const QString missing = folder.filePath(QStringLiteral("missing.jpg"));
    // Unreadable content and a missing file give the same answer from each function: no value.
    for (const QString& path : {text, missing}) {
        EXPECT_EQ(ImageCodec::formatOfFile(path), std::nullopt);
        EXPECT_EQ(ImageCodec::pixelSize(path), std::nullopt);
        EXPECT_EQ(ImageCodec::decode(path), std::nullopt);
        EXPECT_EQ(ImageCodec::decodeDownsampled(path, 100), std::nullopt);
    }
    EXPECT_EQ(ImageCodec::decode(QByteArray("not an image")), std::nullopt);
    // A null image has nothing to encode and must give no bytes, not an empty file.
    EXPECT_EQ(ImageCodec::encode(QImage(), ImageFormat::jpeg), std::nullopt);
}

// GIVEN a camera JPEG stored sideways with orientation tag 6 (turn 90 degrees clockwise to show)
TEST(ImageCodecOrientation, JpegOrientationTagIsAppliedOnlyWhenShown)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("sideways.jpg"));
    QImage image = quadrants(64, 48);
    // A profile other than plain sRGB shows whether turning and scaling the image keep it.
    image.setColorSpace(QColorSpace::DisplayP3);
    const std::optional<QByteArray> bytes = ImageCodec::encode(image, ImageFormat::jpeg);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(writeFile(path, *bytes));
    ASSERT_TRUE(test::ExifTool::writeTags(path, {QStringLiteral("-Orientation#=6")}));

    // The size is reported as shown: 64 x 48 stored, 48 x 64 once the tag is applied.
    EXPECT_EQ(ImageCodec::pixelSize(path), QSize(48, 64));

    // With asStored the tag is ignored, so the pixels come back in the order in which they were
    // encoded.
    const std::optional<QImage> stored = ImageCodec::decode(path, Orientation::asStored);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), QSize(64, 48));
    EXPECT_TRUE(looksLike(colorIn(*stored, Quadrant::topLeft), Qt::red));

    // Turned clockwise, the stored top-left corner is at the top right.
    const std::optional<QImage> shown = ImageCodec::decode(path, Orientation::asShown);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->size(), QSize(48, 64));
    EXPECT_TRUE(looksLike(colorIn(*shown, Quadrant::topRight), Qt::red));
    EXPECT_TRUE(looksLike(colorIn(*shown, Quadrant::topLeft), Qt::blue));
    EXPECT_EQ(shown->colorSpace(), QColorSpace(QColorSpace::DisplayP3));

    // The limit applies to the picture as shown: 48 x 64 with its longest side brought to 32 is
    // scaled by one half to 24 x 32. The turn and the profile must survive the reduced decoding
    // too.
    const std::optional<QImage> thumbnail = ImageCodec::decodeDownsampled(path, 32);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->size(), QSize(24, 32));
    EXPECT_TRUE(looksLike(colorIn(*thumbnail, Quadrant::topRight), Qt::red));
    EXPECT_EQ(thumbnail->colorSpace(), QColorSpace(QColorSpace::DisplayP3));
}

// One row per format and limit, with the exact size expected from a 400 x 300 picture.
struct DownsampleCase {
    const char* name;
    ImageFormat format;
    int maxPixelSize;
    QSize expected;
};

class ImageCodecDownsample : public ::testing::TestWithParam<DownsampleCase> { };

TEST_P(ImageCodecDownsample, LongestSideIsAtMostTheLimit)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The file has no extension, so the decoder must recognise the format from the content.
    const QString path = folder.filePath(QStringLiteral("photo"));
    const std::optional<QByteArray> bytes = ImageCodec::encode(quadrants(400, 300), GetParam().format);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(writeFile(path, *bytes));

    const std::optional<QImage> image = ImageCodec::decodeDownsampled(path, GetParam().maxPixelSize);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), GetParam().expected);
    // The top right corner is green in the source, so a thumbnail that was mirrored or turned
    // would fail here.
    EXPECT_TRUE(looksLike(colorIn(*image, Quadrant::topRight), Qt::green));
}

// A limit of 100 scales 400 x 300 by a quarter to 100 x 75. A limit of 150 gives 300 x 0.375 =
// 112.5, expected as 112. A limit of 1000 leaves the size alone, because the limit only shrinks a
// picture and does not enlarge it.
INSTANTIATE_TEST_SUITE_P(FormatsAndLimits, ImageCodecDownsample,
                         ::testing::Values(DownsampleCase{"jpegQuarter", ImageFormat::jpeg, 100, QSize(100, 75)},
                                           // Not a DCT scale step: decoded at 1/2, then resampled.
                                           DownsampleCase{"jpegBetweenSteps", ImageFormat::jpeg, 150, QSize(150, 112)},
                                           DownsampleCase{"jpegSmallerThanLimit", ImageFormat::jpeg, 1000,
                                                          QSize(400, 300)},
                                           DownsampleCase{"png", ImageFormat::png, 100, QSize(100, 75)},
                                           DownsampleCase{"tiff", ImageFormat::tiff, 100, QSize(100, 75)},
                                           DownsampleCase{"heif", ImageFormat::heif, 100, QSize(100, 75)},
                                           DownsampleCase{"heifAtLimit", ImageFormat::heif, 400, QSize(400, 300)}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Zero is the edge case: no image can have a longest side of 0 pixels, so the result is none even
// though the file is readable.
TEST(ImageCodecDownsample, ALimitBelowOnePixelGivesNone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("a.png"));
    ASSERT_TRUE(writeFile(path, *ImageCodec::encode(quadrants(8, 8), ImageFormat::png)));
    EXPECT_EQ(ImageCodec::decodeDownsampled(path, 0), std::nullopt);
}

// A CMYK JPEG, as print workflows write them, has no RGB decoding in libjpeg.
TEST(ImageCodecDownsample, CmykJpegIsStillRead)
{
    // The data directory is a string macro set by the build and is joined to the file name at
    // compile time.
    const std::optional<QImage> image
        = ImageCodec::decodeDownsampled(QStringLiteral(CALIPRA_TEST_DATA_DIR "/cmyk-red.jpg"), 8);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(8, 8));
    // Samples the middle of the 8 x 8 result. Red shows that the four ink channels were converted
    // and not taken for colour channels as they stand.
    EXPECT_TRUE(looksLike(image->pixelColor(4, 4), Qt::red));
}

// Unlike the plain text used above, these bytes start with a JPEG signature, so the failure has to
// be noticed while reading the header that should follow.
TEST(ImageCodecDownsample, BrokenJpegGivesNone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("broken.jpg"));
    ASSERT_TRUE(writeFile(path, QByteArray("\xFF\xD8\xFF\xE0 this is no JPEG after all")));
    EXPECT_EQ(ImageCodec::decodeDownsampled(path, 100), std::nullopt);
}

// GIVEN a small file whose frame header claims 65000 x 65000 pixels (16 GB decoded), WHEN it is
// decoded at full size, THEN it is refused instead of allocated.
TEST(ImageCodecDownsample, AbsurdDimensionsAreRefused)
{
    QByteArray bytes = *ImageCodec::encode(quadrants(64, 48), ImageFormat::jpeg);
    // FF C0 marks the frame header of a baseline JPEG, where height and width are stored.
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    // indexOf gives -1 when the marker is missing, and 0 is ruled out because a JPEG starts with
    // FF D8. Without this check the replacement could land in the wrong place.
    ASSERT_GT(frame, 0);
    // Marker, length (2), precision (1), then height and width, big-endian.
    bytes.replace(frame + 5, 4, QByteArray("\xFD\xE8\xFD\xE8", 4));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("huge.jpg"));
    ASSERT_TRUE(writeFile(path, bytes));
    // Reading the size does not decode anything, so the claimed value is reported: 0xFDE8 is 253 x
    // 256 + 232 = 65000. This also proves that the right bytes were patched.
    EXPECT_EQ(ImageCodec::pixelSize(path), QSize(65000, 65000));
    // The limit equals the claimed size, so no reduced scale can make the image smaller and the
    // full allocation would be needed.
    EXPECT_EQ(ImageCodec::decodeDownsampled(path, 65000), std::nullopt);
}

// A QImage memory layout to feed to the JPEG encoder. The layouts differ in channel order, bytes
// per pixel and whether the pixels hold colours or palette indices.
struct PixelLayoutCase {
    const char* name;
    QImage::Format format;
};

class ImageCodecJpegInput : public ::testing::TestWithParam<PixelLayoutCase> { };

// GIVEN the quadrants in a pixel layout that renderers and importers hand over, WHEN encoded as
// JPEG, THEN each quadrant comes back in its colour (a byte-order slip swaps red and blue) and
// the resolution is kept.
TEST_P(ImageCodecJpegInput, KeepsColoursAndResolution)
{
    QImage image = quadrants(64, 48).convertToFormat(GetParam().format);
    constexpr int kDotsPerInch = 150;
    // Qt stores dots per metre and an inch is 0.0254 m, so 150 becomes 5905.5, rounded to 5906.
    // Converted back, that is 150.01, which rounds to 150 again.
    image.setDotsPerMeterX(qRound(kDotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(kDotsPerInch / 0.0254));

    const std::optional<QByteArray> bytes = ImageCodec::encode(image, ImageFormat::jpeg);
    ASSERT_TRUE(bytes);
    const std::optional<QImage> decoded = ImageCodec::decode(*bytes);
    ASSERT_TRUE(decoded);

    // Each corner is compared with the converted input and not with the original colours, so the
    // greyscale layout is held to its own greys.
    for (const Quadrant quadrant : {Quadrant::topLeft, Quadrant::topRight, Quadrant::bottomLeft, Quadrant::bottomRight})
        EXPECT_TRUE(looksLike(colorIn(*decoded, quadrant), colorIn(image, quadrant)));
    // JPEG stores whole dots per inch.
    EXPECT_EQ(qRound(decoded->dotsPerMeterX() * 0.0254), kDotsPerInch);
    EXPECT_EQ(qRound(decoded->dotsPerMeterY() * 0.0254), kDotsPerInch);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ImageCodecJpegInput,
                         ::testing::Values(PixelLayoutCase{"rgb32", QImage::Format_RGB32},
                                           PixelLayoutCase{"argb32Premultiplied", QImage::Format_ARGB32_Premultiplied},
                                           PixelLayoutCase{"rgba8888Premultiplied",
                                                           QImage::Format_RGBA8888_Premultiplied},
                                           PixelLayoutCase{"rgb888", QImage::Format_RGB888},
                                           PixelLayoutCase{"grayscale8", QImage::Format_Grayscale8},
                                           PixelLayoutCase{"indexed8", QImage::Format_Indexed8}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Starting from an existing file shows that the write replaces it and does not stop because the
// name is taken.
TEST(ImageCodecAtomicWrite, ReplacesTheFileAndLeavesNoTemporaryFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(writeFile(path, "old"));

    EXPECT_TRUE(ImageCodec::writeFileAtomically(path, "new contents"));
    EXPECT_EQ(readFile(path), "new contents");
    // Hidden files are listed too, since a leftover temporary file could have a name starting with
    // a dot.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"photo.jpg"});
}

// The parent folder does not exist. The call must report this by returning false, and must not
// create the folder to make the write succeed.
TEST(ImageCodecAtomicWrite, FailsIntoAMissingFolderWithoutCreatingAnything)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_FALSE(ImageCodec::writeFileAtomically(folder.filePath(QStringLiteral("missing/photo.jpg")), "bytes"));
    // Without NoDotAndDotDot the entries . and .. would count, and the folder would not be seen as
    // empty.
    EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

struct ReencodeCase {
    const char* name;
    // A function and not the bytes themselves, so a photo is read or built when its test runs and
    // not while the tests are being registered. The lambdas in the table capture nothing, which
    // lets them convert to this pointer.
    QByteArray (*file)();
};

// Encodes the image and, if tags are given, sends it through a temporary file, because exiftool
// edits files. Any failure gives an empty array, which the test rejects before doing anything
// else.
QByteArray jpegOf(QImage image, const QList<QString>& tags = {})
{
    const QByteArray bytes = ImageCodec::encode(image, ImageFormat::jpeg).value_or(QByteArray());
    if (tags.isEmpty())
        return bytes;
    // The folder disappears when the function returns, so the tagged file is read back into memory
    // first.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tagged.jpg"));
    return writeFile(path, bytes) && test::ExifTool::writeTags(path, tags) ? readFile(path) : QByteArray();
}

class ImageCodecReencode : public ::testing::TestWithParam<ReencodeCase> { };

// GIVEN a photo, WHEN it is encoded again, THEN the file is the one that decoding it whole and
// encoding that image at the file's own chroma sampling writes, whether it streamed through or not.
TEST_P(ImageCodecReencode, WritesWhatTheWholeImagePathWrites)
{
    const QByteArray file = GetParam().file();
    ASSERT_FALSE(file.isEmpty());
    // The reference result comes from this full decode, so it must be intact; a damaged image
    // would make the comparison below meaningless.
    const ImageCodec::DecodeOutcome decoded = ImageCodec::decodeChecked(file);
    ASSERT_TRUE(decoded.isIntact());
    const ImageCodec::Reencoded reencoded = ImageCodec::reencode(file, 95);
    EXPECT_EQ(reencoded.problem, std::nullopt);
    // Compares whole files byte for byte. Both sides use quality 95 and the chroma sampling of the
    // input file; with another sampling the bytes would differ even for the same pixels.
    EXPECT_EQ(reencoded.bytes,
              ImageCodec::encode(*decoded.image, ImageFormat::jpeg, 95, ImageCodec::chromaSamplingOf(file)));
}

// Inputs that could make the two ways of encoding diverge: a real photo, an embedded profile, a
// single grey channel, a file whose JFIF header with the resolution is deleted, an orientation tag
// to apply, and CMYK, which needs a colour conversion.
INSTANTIATE_TEST_SUITE_P(
    Photos, ImageCodecReencode,
    ::testing::Values(
        ReencodeCase{"cameraPhoto", [] { return readFile(test::RealPhotos::cameraJpegPath()); }},
        ReencodeCase{"displayP3Profile",
                     [] {
                         QImage image = quadrants(64, 48);
                         image.setColorSpace(QColorSpace::DisplayP3);
                         return jpegOf(image);
                     }},
        ReencodeCase{"grey", [] { return jpegOf(quadrants(40, 30).convertToFormat(QImage::Format_Grayscale8)); }},
        ReencodeCase{"noResolution", [] { return jpegOf(quadrants(40, 30), {QStringLiteral("-JFIF:all=")}); }},
        ReencodeCase{"turnedByItsTag", [] { return jpegOf(quadrants(64, 48), {QStringLiteral("-Orientation#=6")}); }},
        ReencodeCase{"cmyk", [] { return readFile(QStringLiteral(CALIPRA_TEST_DATA_DIR "/cmyk-red.jpg")); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace calipra

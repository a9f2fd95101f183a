#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Import/EXIFStripper.h"
#include "CalipraKit/Import/EXIFStripperError.h"
#include "CalipraKit/Import/ImportService.h"

#include "CalipraKit/tests/support/CaseName.h"
#include "CalipraKit/tests/support/LibjpegFile.h"
#include "CalipraKit/tests/support/RealPhotos.h"
#include "CalipraKit/tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QTemporaryDir>

namespace calipra {
namespace {

using ImageCodec::ImageFormat;
using test::PrintTo;

struct DamageCase {
    const char* name;
    QByteArray (*photo)();
    double keptFraction;
    // Qt's PNG and TIFF readers fail outright on cut data; libjpeg and libheif say it is damaged.
    EXIFStripperError::Code refusal;
};

QByteArray cameraJpeg()
{
    return test::TestImages::readFile(test::RealPhotos::cameraJpegPath());
}

// The camera's photo at an eighth of its width, which keeps the HEVC and lossless encodings quick.
QImage smallerPhoto()
{
    return ImageCodec::decode(cameraJpeg()).value_or(QImage()).scaledToWidth(268);
}

template <ImageFormat format> QByteArray reencoded()
{
    return ImageCodec::encode(smallerPhoto(), format).value_or(QByteArray());
}

QByteArray progressiveJpeg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    return writer.write(smallerPhoto()) ? bytes : QByteArray();
}

// The photo as print workflows write it: a CMYK JPEG with Adobe's inverted inks and no black.
QByteArray cmykJpeg()
{
    const QImage photo = smallerPhoto().convertToFormat(QImage::Format_RGB32);
    return test::LibjpegFile::written(
        static_cast<JDIMENSION>(photo.width()), static_cast<JDIMENSION>(photo.height()), 4, JCS_CMYK,
        [](jpeg_compress_struct&) {},
        [&](int y, JSAMPLE* row) {
            const auto* pixels = reinterpret_cast<const QRgb*>(photo.constScanLine(y));
            for (int x = 0; x < photo.width(); ++x) {
                const size_t at = static_cast<size_t>(x) * 4;
                row[at] = static_cast<JSAMPLE>(qRed(pixels[x]));
                row[at + 1] = static_cast<JSAMPLE>(qGreen(pixels[x]));
                row[at + 2] = static_cast<JSAMPLE>(qBlue(pixels[x]));
                row[at + 3] = 255;
            }
        });
}

class DamagedPhoto : public ::testing::TestWithParam<DamageCase> { };

// GIVEN a real photo whose copy was cut short, WHEN it is imported, THEN it is refused and
// nothing is stored, while the whole file imports.
TEST_P(DamagedPhoto, IsRefusedOnImportAndNothingIsStored)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray whole = GetParam().photo();
    ASSERT_FALSE(whole.isEmpty());
    const QString wholePath = folder.filePath(QStringLiteral("whole.img"));
    const QString cutPath = folder.filePath(QStringLiteral("cut.img"));
    ASSERT_TRUE(test::TestImages::writeFile(wholePath, whole));
    ASSERT_TRUE(test::TestImages::writeFile(cutPath, test::RealPhotos::truncated(whole, GetParam().keptFraction)));
    const QString library = folder.filePath(QStringLiteral("Library"));
    const ImportService importer(library);

    try {
        static_cast<void>(importer.importPhoto(cutPath));
        ADD_FAILURE() << "the damaged photo was imported";
    } catch (const EXIFStripperError& error) {
        EXPECT_EQ(error.code(), GetParam().refusal);
    }
    EXPECT_TRUE(QDir(library).isEmpty());

    const PhotoRecord record = importer.importPhoto(wholePath);
    EXPECT_EQ(QDir(library).entryList(QDir::Files), QStringList{record.fileRef});
}

INSTANTIATE_TEST_SUITE_P(
    CutShort, DamagedPhoto,
    ::testing::Values(DamageCase{"cameraJpegHalf", cameraJpeg, 0.5, EXIFStripperError::Code::damaged},
                      DamageCase{"cameraJpegLastBytes", cameraJpeg, 0.98, EXIFStripperError::Code::damaged},
                      DamageCase{"progressiveJpegHalf", progressiveJpeg, 0.5, EXIFStripperError::Code::damaged},
                      DamageCase{"cmykJpegHalf", cmykJpeg, 0.5, EXIFStripperError::Code::damaged},
                      DamageCase{"pngHalf", reencoded<ImageFormat::png>, 0.5, EXIFStripperError::Code::unreadable},
                      DamageCase{"tiffHalf", reencoded<ImageFormat::tiff>, 0.5, EXIFStripperError::Code::unreadable},
                      DamageCase{"heifHalf", reencoded<ImageFormat::heif>, 0.5, EXIFStripperError::Code::damaged}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Showing a photo that was stored before damage was refused still shows what can be read.
TEST(DamagedPhoto, StillDecodesForShowingWithTheDamageReported)
{
    const QByteArray cut = test::RealPhotos::truncated(cameraJpeg(), 0.5);

    const ImageCodec::DecodeOutcome outcome = ImageCodec::decodeChecked(cut);

    EXPECT_EQ(outcome.problem, ImageCodec::DecodeProblem::damaged);
    ASSERT_TRUE(outcome.image);
    EXPECT_EQ(outcome.image->size(), QSize(2144, 1424));
    EXPECT_TRUE(ImageCodec::decode(cut));
}

} // namespace
} // namespace calipra

/*
 * Checks the rendered record and its JPEG by sampling pixels at positions worked out from the
 * layout, and by reading the written file back. Photos come from small provider functions that
 * answer for each slot with an image or with none, so a test decides what every cell holds. The
 * render tests work in memory, while the JPEG tests write into the folder of their fixture and
 * also need exiftool. Layout heights in the comments are often measured up from the bottom, while
 * pixels count down from the top, hence the subtractions from the canvas height.
 */
#include "Calipra/Export/ABOExporter.h"

#include "Calipra/Export/ExportImageFile.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Files/FileSystemError.h"
#include "ExportTestSupport.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>

namespace calipra {
namespace {

using namespace testing;

// A4 at 300 pixels per inch, upright and on its side: 2480 / 300 is about 8.27 inches.
constexpr QSizeF kPortrait{2480, 3508};
constexpr QSizeF kLandscape{3508, 2480};

// Leaves every cell to its placeholder, so only the layout and the texts are drawn.
std::optional<QImage> noPhoto(ABOSlot)
{
    return std::nullopt;
}

// True at the first pixel darker than mid grey. The placeholder's 0.94 is too light to count, so
// only text or a dark photo does. QRect's right and bottom are its last pixels, hence the
// inclusive loops; the area must lie within the image.
bool hasInk(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (greyAt(image, x, y) < 0.5)
                return true;
        }
    }
    return false;
}

// One pixel and the grey expected there: 1.0 for bare page, 0.94 for a placeholder.
struct Probe {
    int x;
    int y; // from the top, as the bitmap stores it
    double grey;
};

struct EmptyRecordCase {
    const char* name;
    QSizeF canvas;
    std::vector<Probe> probes;
};

// Runs the same check once per canvas, with the probes set in pairs on either side of a box edge.
class EmptyRecord : public ::testing::TestWithParam<EmptyRecordCase> { };

TEST_P(EmptyRecord, PlaceholdersSitWhereTheLayoutPutsThem)
{
    const std::optional<QImage> record = ABOExporter::render("P001  \u00b7  T0", noPhoto, GetParam().canvas);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->size(), GetParam().canvas.toSize());
    // Page and placeholder differ by 0.06, twelve times the tolerance, so a probe on the wrong
    // side of an edge fails.
    for (const Probe& probe : GetParam().probes)
        EXPECT_NEAR(greyAt(*record, probe.x, probe.y), probe.grey, 0.005) << "at " << probe.x << ", " << probe.y;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Canvases, EmptyRecord,
    ::testing::Values(
        // Third row: two cells centred, left edges at 493.33 and 1260, photo boxes 144 to 1152.67 up.
        EmptyRecordCase { "Portrait", kPortrait,
            { { 492, 2800, 1.0 }, { 494, 2800, 0.94 }, { 1219, 2800, 0.94 }, { 1221, 2800, 1.0 },
                { 1259, 2800, 1.0 }, { 1261, 2800, 0.94 }, { 1985, 2800, 0.94 }, { 1988, 2800, 1.0 },
                { 800, 3508 - 145, 0.94 }, { 800, 3508 - 143, 1.0 } } },
        // Cells 1069.33 wide from x = 110, rows 700 high: the top row's boxes span 1624 to 2290 up.
        EmptyRecordCase { "Landscape", kLandscape,
            { { 108, 500, 1.0 }, { 112, 500, 0.94 }, { 1178, 500, 0.94 }, { 1181, 500, 1.0 },
                { 1221, 500, 0.94 }, { 500, 2480 - 2291, 1.0 }, { 500, 2480 - 2289, 0.94 },
                { 500, 2480 - 1625, 0.94 }, { 500, 2480 - 1623, 1.0 } } }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

TEST(ABOExporterRender, DrawsTitleAndEveryLabel)
{
    const std::optional<QImage> record = ABOExporter::render("P001  \u00b7  T0", noPhoto, kPortrait);
    ASSERT_TRUE(record.has_value());
    const int H = record->height();
    // The title's line box stands on y = H - 120, 120 pixels from the top.
    EXPECT_TRUE(hasInk(*record, QRect(110, 120 - 60, 600, 60)));
    // Same height as the title but further right, which shows that the ink found above is text and
    // not a filled band.
    EXPECT_FALSE(hasInk(*record, QRect(1400, 120 - 60, 600, 60))) << "the title is short";
    // Labels stand 4 units above each row's base, under the photo box.
    const double rowBases[] = {2275.33, 1192.67, 110};
    // The last row has two cells and is centred, so it starts further in than the others.
    const double rowStarts[] = {110, 110, 493.33};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < ABOExporter::layout().at(i).size(); ++j) {
            // Cells are 726.67 wide with a gap of 40, so the second cell of the first row starts
            // at 110 + 766.67, cut to 876.
            const int x = static_cast<int>(rowStarts[i] + (726.67 + 40) * j);
            const int baseY = H - static_cast<int>(rowBases[i]);
            // For the first row baseY is 3508 - 2275 = 1233, and the area covers 1203 to 1228,
            // just above the label's foot.
            EXPECT_TRUE(hasInk(*record, QRect(x, baseY - 30, 200, 26))) << "row " << i << " cell " << j;
        }
    }
}

TEST(ABOExporterRender, AsksTheProviderOncePerSlotInLayoutOrder)
{
    QList<ABOSlot> asked;
    const auto recording = [&asked](ABOSlot slot) -> std::optional<QImage> {
        asked.append(slot);
        return std::nullopt;
    };
    ASSERT_TRUE(ABOExporter::render("T", recording, kPortrait).has_value());
    // Comparing the whole list catches a slot asked twice or left out as well as a wrong order.
    EXPECT_EQ(asked, (QList<ABOSlot>{ABOSlot::profileRight, ABOSlot::frontalRest, ABOSlot::frontalSmiling,
                                     ABOSlot::buccalRight, ABOSlot::intraoralFrontal, ABOSlot::buccalLeft,
                                     ABOSlot::occlusalUpper, ABOSlot::occlusalLower}));
}

TEST(ABOExporterRender, WidePhotoSpansTheCellWidthCentredVertically)
{
    // profileRight is the top-left cell: x 110 to 836.67, y 2309.33 to 3318 up.
    const QImage panorama = solidImage(900, 300, Qt::red);
    // Only one slot gets a photo, so the samples below cannot be coloured by a neighbour.
    const auto provider = [&panorama](ABOSlot slot) -> std::optional<QImage> {
        if (slot == ABOSlot::profileRight)
            return panorama;
        return std::nullopt;
    };
    const std::optional<QImage> record = ABOExporter::render("T", provider, kPortrait);
    ASSERT_TRUE(record.has_value());
    // Drawn 726.67 × 242.22, centred on the box's middle at 2813.67 up: 573 to 815 from the top.
    EXPECT_TRUE(isColour(*record, 112, 700, Qt::red));
    // The cell ends at 836.67, so 834 is just inside its right edge and 839, tested below, is in
    // the gap before the next cell.
    EXPECT_TRUE(isColour(*record, 834, 700, Qt::red));
    EXPECT_TRUE(isColour(*record, 473, 576, Qt::red));
    EXPECT_TRUE(isColour(*record, 473, 812, Qt::red));
    EXPECT_NEAR(greyAt(*record, 839, 700), 1.0, 0.005);
    // The photo box runs from 190 to about 1198 from the top, so 560 and 830 are inside it but
    // outside the photo. A placeholder left behind the photo would read 0.94 here.
    EXPECT_NEAR(greyAt(*record, 473, 560), 1.0, 0.005) << "white above, no placeholder behind the photo";
    EXPECT_NEAR(greyAt(*record, 473, 830), 1.0, 0.005) << "white below";
}

TEST(ABOExporterRender, NoCanvasGivesNone)
{
    // Empty, negative, not-a-number and oversized canvases must all come back as no image rather
    // than throw.
    EXPECT_FALSE(ABOExporter::render("T", noPhoto, QSizeF(0, 0)).has_value());
    EXPECT_FALSE(ABOExporter::render("T", noPhoto, QSizeF(-5, 10)).has_value());
    EXPECT_FALSE(ABOExporter::render("T", noPhoto, QSizeF(std::nan(""), 10)).has_value());
    EXPECT_FALSE(ABOExporter::render("T", noPhoto, QSizeF(1e12, 10)).has_value());
}

// A photo-like picture: smooth gradients with some detail, no pixel-level noise.
QImage photoLike(int width, int height)
{
    // The horizontal wave is the same on each line, so it is worked out once per column.
    std::vector<double> waveX(width);
    for (int x = 0; x < width; ++x)
        waveX[x] = std::sin(40.0 * x / width);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double waveY = std::cos(30.0 * y / height);
        // Red stays within 127 ± 120, that is 7 to 247, and green and blue stay below 255, so no
        // channel overflows.
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(static_cast<int>(127 + 120 * waveX[x] * waveY), 255 * x / width, 255 * y / height);
    }
    return image;
}

TEST(ABOExporterRender, PhotoDecodedAtTwiceTheBoxLooksLikeTheFullPhoto)
{
    const QImage full = photoLike(3200, 2400);
    const QSizeF box = ABOExporter::photoBoxSize(kPortrait);
    // The portrait box is 726.67 × 1008.67, so the long side becomes 2018 and the 3200 × 2400
    // photo shrinks to about 2018 × 1514.
    const int longSide = static_cast<int>(std::ceil(2 * std::max(box.width(), box.height())));
    const QImage reduced = full.scaled(longSide, longSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Without a real reduction the comparison would set the photo against itself and prove
    // nothing.
    ASSERT_LT(reduced.width(), full.width());

    // Makes a provider that gives the same photo for every slot and holds its own copy of it.
    const auto providing
        = [](const QImage& photo) { return [photo](ABOSlot) -> std::optional<QImage> { return photo; }; };
    const std::optional<QImage> fromFull = ABOExporter::render("T", providing(full), kPortrait);
    const std::optional<QImage> fromReduced = ABOExporter::render("T", providing(reduced), kPortrait);
    ASSERT_TRUE(fromFull && fromReduced);
    // Resampling twice cannot match to the pixel, so the mean difference is bounded instead.
    EXPECT_LT(meanAbsoluteDifference(*fromFull, *fromReduced), 2.0);
}

struct JpegCase {
    const char* name;
    QSizeF canvas;
};

// Joins the export folder fixture with a parameter, so each canvas is tested with files of its
// own.
class ABOExporterJpeg : public ExportFolderTest, public ::testing::WithParamInterface<JpegCase> { };

TEST_P(ABOExporterJpeg, WritesTheCanvasSizeWithoutMetadata)
{
    const QString path = filePath("P001-T0-ABO.jpg");
    ASSERT_TRUE(ABOExporter::exportJPEG("P001  \u00b7  T0", noPhoto, GetParam().canvas, path));

    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), GetParam().canvas.toSize());

    QProcess exiftool;
    exiftool.start("exiftool", {"-j", "-G", "-EXIF:all", "-XMP:all", "-IPTC:all", "-Comment", path});
    ASSERT_TRUE(exiftool.waitForFinished(30000)) << "exiftool must be installed";
    const QJsonObject tags = QJsonDocument::fromJson(exiftool.readAllStandardOutput()).array().first().toObject();
    // exiftool's JSON names the source file in any case, so this key alone means that none of the
    // groups asked for is in the file.
    EXPECT_EQ(tags.keys(), QStringList{"SourceFile"});

    // The page's own density, so that a layout program places it at its paper's size.
    QProcess density;
    density.start("exiftool", {"-s3", "-JFIF:XResolution", "-JFIF:YResolution", "-JFIF:ResolutionUnit", path});
    ASSERT_TRUE(density.waitForFinished(30000));
    EXPECT_EQ(density.readAllStandardOutput(), "300\n300\ninches\n");
}

// The file is written band by band while the record is drawn; a band reported finished too early
// would miss what is drawn into it afterwards.
TEST_P(ABOExporterJpeg, TheFileIsTheWholeRenderedRecordEncoded)
{
    const auto tinted = [](ABOSlot slot) -> std::optional<QImage> {
        QImage photo = photoLike(400, 300);
        // The strip's hue follows the slot's number, so photos placed in the wrong cells would
        // change the picture.
        QPainter(&photo).fillRect(0, 0, 400, 40, QColor::fromHsv(static_cast<int>(slot) * 30, 255, 200));
        return photo;
    };
    const QString path = filePath("record.jpg");
    ASSERT_TRUE(ABOExporter::exportJPEG("P001  \u00b7  T0", tinted, GetParam().canvas, path));

    const std::optional<QImage> record = ABOExporter::render("P001  \u00b7  T0", tinted, GetParam().canvas);
    ASSERT_TRUE(record);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Byte for byte, which holds only if both ways use the same encoder settings and quality and
    // each band was complete when it was written.
    EXPECT_EQ(file.readAll(),
              ImageCodec::encode(*record, ImageCodec::ImageFormat::jpeg, ExportImageFile::kJpegQuality));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Orientations, ABOExporterJpeg,
    ::testing::Values(JpegCase { "Portrait", kPortrait }, JpegCase { "Landscape", kLandscape }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

using ABOExporterJpegFailure = ExportFolderTest;

TEST_F(ABOExporterJpegFailure, UnwritableDestinationFailsAndLeavesNoFile)
{
    const QString path = filePath("missing/record.jpg");
    // The folder "missing" is not created here, so the write has nowhere to go; the result is
    // discarded because only the exception matters.
    EXPECT_THROW((void)ABOExporter::exportJPEG("T", noPhoto, kPortrait, path), FileSystemError);
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
} // namespace calipra

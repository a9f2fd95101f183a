/*
 * Checks that exports look the same when their photos are decoded only as large as they are drawn.
 * Each comparison writes one large JPEG and renders a page twice, once with the box the page draws
 * its photos in and once without a box, which stands for the full decode; the mean pixel
 * difference must stay small. The page kinds are test parameters, each with its box and a function
 * that exports a page and reads it back. A file that is no photo must give no image.
 */
#include "Calipra/App/ExportImages.h"

#include "Calipra/Export/ABOExporter.h"
#include "Calipra/Export/BeforeAfterExporter.h"
#include "Calipra/Export/PaperSize.h"
#include "Calipra/Export/PdfDocument.h"
#include "Calipra/Export/SheetExporter.h"
#include "Calipra/Export/SlideExporter.h"
#include "Calipra/tests/ExportTestSupport.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/tests/RecordFixtures.h"

#include <QDir>
#include <QLinearGradient>

namespace calipra::testing {
namespace {

class ExportImagesTest : public ExportFolderTest { };

// A large photo with gradients and fine lines, so that resampling shows if it goes wrong.
QString writeLargePhoto(const QString& path)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, QColor(250, 200, 120));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::white, 12));
    // Every line runs through the centre (2000, 1500); the one from x = 160 ends at 3840. The fan
    // gives edges at many angles, where a shift or poor scaling shows.
    for (int x = 0; x < 4000; x += 160)
        painter.drawLine(x, 0, 4000 - x, 3000);
    painter.end();
    const std::optional<QByteArray> jpeg = ImageCodec::encode(image, ImageCodec::ImageFormat::jpeg, 92);
    // EXPECT is used because ASSERT needs a function that returns void; after a failed write the
    // test is marked as failed but goes on.
    EXPECT_TRUE(jpeg && ImageCodec::writeFileAtomically(path, *jpeg));
    return path;
}

// Decoding only what the record's boxes show must not change how the record looks.
TEST_F(ExportImagesTest, ARecordFromDownsampledPhotosLooksLikeOneFromFullDecodes)
{
    const QString path = writeLargePhoto(filePath("large.jpg"));
    // Crop, quarter turn, mirroring and a stroke are set together, since each must land in the
    // same place at either decode size.
    PhotoRecord photo = photoRecord(ABOSlot::frontalRest, CropRect{0.1, 0.05, 0.7, 0.8});
    photo.rotationQuarterTurns = 1;
    photo.flippedHorizontally = true;
    photo.annotations = {AnnotationStroke{"#E03131", 0.01, {{0.1, 0.1}, {0.9, 0.8}}}};
    const QSizeF canvas(2480, 3508);
    const DrawnBox box{ABOExporter::photoBoxSize(canvas)};

    const std::optional<QImage> reduced = ExportImages::forExport(path, photo, false, box);
    ASSERT_TRUE(reduced);
    // Fewer than 3,000,000 of the 12,000,000 pixels may remain. Without this check two full
    // decodes would match and the comparison would prove nothing.
    EXPECT_LT(reduced->width() * reduced->height(), 4000 * 3000 / 4);
    const auto record = [&](std::optional<DrawnBox> drawnBox) {
        // The provider ignores the slot, so the same photo goes into each box the exporter asks
        // for.
        return ABOExporter::render(
            "P1  ·  T0", [&](ABOSlot) { return ExportImages::forExport(path, photo, false, drawnBox); }, canvas);
    };
    const std::optional<QImage> fromReduced = record(box);
    const std::optional<QImage> fromFull = record(std::nullopt);
    ASSERT_TRUE(fromReduced && fromFull);
    EXPECT_LT(meanAbsoluteDifference(*fromReduced, *fromFull), 2.0);
}

// One kind of page: the box its photos are decoded for and the page as pixels, drawn from a
// provider into the folder given.
struct PageKind {
    std::string name;
    // Has to be computed from the same page size and layout that render uses, or the photos are
    // decoded for a size at which they are not drawn.
    DrawnBox box;
    std::function<QImage(const ImageProvider&, const QString& folder)> render;
};

// GoogleTest finds this function by the argument's namespace and prints the name in failures
// instead of the struct's bytes.
void PrintTo(const PageKind& kind, std::ostream* out)
{
    *out << kind.name;
}

class PageFromDownsampledPhotos : public ExportFolderTest, public ::testing::WithParamInterface<PageKind> { };

// The PDF's first page at the density its photos are decoded for.
QImage firstPdfPage(const QString& path, double pixelsPerPoint)
{
    const PdfFile pdf(path);
    EXPECT_TRUE(pdf.loaded());
    return pdf.render(0, pixelsPerPoint);
}

QList<SlotImage> sheetPairs(const ImageProvider& provider)
{
    QList<SlotImage> pairs;
    // Slots without a photo keep their pair, with an empty image, so the sheet is given the full
    // list of slots.
    for (const ABOSlot slot : ABOSlots::allCases())
        pairs.append(SlotImage{slot, provider(slot)});
    return pairs;
}

// Every page decodes its photos only as large as it draws them, and looks as it did from full decodes.
TEST_P(PageFromDownsampledPhotos, LooksLikeThePageFromFullDecodes)
{
    const QString path = writeLargePhoto(filePath("large.jpg"));
    PhotoRecord photo = photoRecord(ABOSlot::frontalRest, CropRect{0.05, 0.05, 0.9, 0.9});
    photo.annotations = {AnnotationStroke{"#E03131", 0.01, {{0.2, 0.1}, {0.8, 0.9}}}};
    const auto page = [&](std::optional<DrawnBox> box, const QString& name) {
        const ImageProvider provider = [&](ABOSlot slot) -> std::optional<QImage> {
            // Two filled slots serve all page kinds: the slide asks for the first, the comparison
            // for both, and the sheets for these among empty ones.
            if (slot != ABOSlot::frontalRest && slot != ABOSlot::buccalRight)
                return std::nullopt;
            return ExportImages::forExport(path, photo, false, box);
        };
        // The render functions use fixed file names, so each pass needs its own folder or the
        // second would overwrite the first one's file.
        const QString folder = filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        return GetParam().render(provider, folder);
    };

    const std::optional<QImage> reduced = ExportImages::forExport(path, photo, false, GetParam().box);
    ASSERT_TRUE(reduced);
    EXPECT_LE(reduced->width() * reduced->height(), 4000 * 3000 / 4);
    // Drawn as it comes: fitting the box or filling it, and opaque although strokes were drawn on it.
    const DrawnBox& box = GetParam().box;
    // Scales the result's own size to the box: a 4:3 photo and a 300 × 300 box give 300 × 225 when
    // fitted and 400 × 300 when filled. An image already at its drawn size stays as it is, while
    // one left at 800 × 600 would be far off. The tolerance of 1 allows for whole pixels.
    const QSizeF drawn
        = QSizeF(reduced->size()).scaled(box.size, box.filled ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    EXPECT_NEAR(reduced->width(), drawn.width(), 1);
    EXPECT_NEAR(reduced->height(), drawn.height(), 1);
    EXPECT_FALSE(reduced->hasAlphaChannel());
    const QImage fromReduced = page(GetParam().box, "reduced");
    const QImage fromFull = page(std::nullopt, "full");
    ASSERT_FALSE(fromReduced.isNull() || fromFull.isNull());
    EXPECT_LT(meanAbsoluteDifference(fromReduced, fromFull), 2.0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPageKind, PageFromDownsampledPhotos,
    ::testing::Values(
        PageKind{"SheetPng", SheetExporter::pngPhotoBox(12),
                 [](const ImageProvider& provider, const QString& folder) {
                     const QString file = folder + "/sheet.png";
                     EXPECT_TRUE(SheetExporter::exportPNG("P1", sheetPairs(provider), file));
                     return QImage(file);
                 }},
        PageKind{"SheetPdf", SheetExporter::pdfPhotoBox(PaperSizes::sheetPoints(PaperSize::a4), 12),
                 [](const ImageProvider& provider, const QString& folder) {
                     const QString file = folder + "/sheet.pdf";
                     EXPECT_TRUE(SheetExporter::exportPDF("P1", sheetPairs(provider), file,
                                                          PaperSizes::sheetPoints(PaperSize::a4)));
                     return firstPdfPage(file, kPhotoPixelsPerPoint);
                 }},
        PageKind{"Slide", SlideExporter::photoBox(),
                 [](const ImageProvider& provider, const QString& folder) {
                     const QString file = folder + "/slides.pdf";
                     EXPECT_TRUE(SlideExporter::exportPDF("P1 — T0", {SlideEntry{ABOSlot::frontalRest, "Frontal"}},
                                                          provider, file));
                     return firstPdfPage(file, kPhotoPixelsPerPoint);
                 }},
        PageKind{"BeforeAfter", BeforeAfterExporter::photoBox(QSizeF(2480, 3508)),
                 [](const ImageProvider& provider, const QString& folder) {
                     const QString file = folder + "/compare.pdf";
                     EXPECT_TRUE(BeforeAfterExporter::exportPDF(
                         BeforeAfterContent{
                             "P1", "T0", "T1", provider, provider, {ABOSlot::frontalRest, ABOSlot::buccalRight}, {}, {}},
                         file, QSizeF(2480, 3508)));
                     // The page is itself 2480 × 3508 units, the size its photo box was computed
                     // from, so one pixel per unit is the matching density.
                     return firstPdfPage(file, 1);
                 }}),
    [](const ::testing::TestParamInfo<PageKind>& testInfo) { return testInfo.param.name; });

TEST_F(ExportImagesTest, AnUnreadableFileHasNoExportImage)
{
    QFile file(filePath("broken.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not a photo") > 0);
    // Closing flushes the text to disk, so the decoder meets a file that exists and has content
    // but is no image.
    file.close();
    EXPECT_EQ(ExportImages::forExport(filePath("broken.jpg"), photoRecord(ABOSlot::frontalRest), true,
                                      DrawnBox{QSizeF(100, 100)}),
              std::nullopt);
}

} // namespace
} // namespace calipra::testing

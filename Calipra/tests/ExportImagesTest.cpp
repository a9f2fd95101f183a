#include "Calipra/App/ExportImages.h"

#include "Calipra/Export/ABOExporter.h"
#include "Calipra/tests/ExportTestSupport.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/tests/RecordFixtures.h"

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
    for (int x = 0; x < 4000; x += 160)
        painter.drawLine(x, 0, 4000 - x, 3000);
    painter.end();
    const std::optional<QByteArray> jpeg = ImageCodec::encode(image, ImageCodec::ImageFormat::jpeg, 92);
    EXPECT_TRUE(jpeg && ImageCodec::writeFileAtomically(path, *jpeg));
    return path;
}

// Decoding only what the record's boxes show must not change how the record looks.
TEST_F(ExportImagesTest, ARecordFromDownsampledPhotosLooksLikeOneFromFullDecodes)
{
    const QString path = writeLargePhoto(filePath("large.jpg"));
    PhotoRecord photo = photoRecord(ABOSlot::frontalRest, CropRect { 0.1, 0.05, 0.7, 0.8 });
    photo.rotationQuarterTurns = 1;
    photo.flippedHorizontally = true;
    photo.annotations = { AnnotationStroke { "#E03131", 0.01, { { 0.1, 0.1 }, { 0.9, 0.8 } } } };
    const QSizeF canvas(2480, 3508);
    const QSizeF box = ABOExporter::photoBoxSize(canvas);

    const std::optional<QImage> reduced = ExportImages::forExport(path, photo, false, box);
    ASSERT_TRUE(reduced);
    EXPECT_LT(reduced->width() * reduced->height(), 4000 * 3000 / 4);
    const auto record = [&](std::optional<QSizeF> drawnBox) {
        return ABOExporter::render(
            "P1  ·  T0", [&](ABOSlot) { return ExportImages::forExport(path, photo, false, drawnBox); },
            canvas);
    };
    const std::optional<QImage> fromReduced = record(box);
    const std::optional<QImage> fromFull = record(std::nullopt);
    ASSERT_TRUE(fromReduced && fromFull);
    EXPECT_LT(meanAbsoluteDifference(*fromReduced, *fromFull), 2.0);
}

TEST_F(ExportImagesTest, AnUnreadableFileHasNoExportImage)
{
    QFile file(filePath("broken.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not a photo") > 0);
    file.close();
    EXPECT_EQ(ExportImages::forExport(
                  filePath("broken.jpg"), photoRecord(ABOSlot::frontalRest), true, QSizeF(100, 100)),
        std::nullopt);
}

} // namespace
} // namespace calipra::testing

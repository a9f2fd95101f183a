#pragma once

#include "Calipra/tests/PhotoTestSupport.h"
#include "GuiTestApplication.h"

#include <QHash>

namespace calipra::testing {

// The model on a library with one selected patient, whose series are given photo files of one
// flat colour per slot.
class ComparisonModelTest : public PhotoModelTest {
protected:
    void SetUp() override
    {
        ensureGuiApplication();
        PhotoModelTest::SetUp();
    }

    // Puts the photos into the patient's series at the stage (the model's own T0 included),
    // each a PNG of its colour, the given size, in the library's photo folder.
    void storePhotos(const QString& stage, const QHash<ABOSlot, QRgb>& colours, QSize size = QSize(40, 30)) const
    {
        const LibraryStore store = openStore();
        Series series = seriesAt(store, m_patientID, stage)
                            .value_or(Series{
                                QUuid::createUuid(), m_patientID, SeriesStage{stage}, Timestamp::now(), QString(), {}});
        for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
            const PhotoRecord photo = photoRecord(it.key());
            QImage image(size, QImage::Format_RGB32);
            image.fill(it.value());
            const std::optional<QByteArray> png = ImageCodec::encode(image, ImageCodec::ImageFormat::png);
            EXPECT_TRUE(png && ImageCodec::writeFileAtomically(storedPath(photo), *png));
            series.assign(photo);
        }
        openStore().save(series);
    }
};

// The colour at the centre of the image; 0 for a null image.
inline QRgb centreColour(const QImage& image)
{
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2) | 0xFF000000u;
}

} // namespace calipra::testing

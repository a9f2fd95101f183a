#include "Calipra/App/ExportImages.h"

#include "Calipra/App/FinishedImage.h"
#include "Calipra/Editing/BlazeFaceModel.h"
#include "Calipra/Editing/EyeBarAnonymizer.h"
#include "Calipra/Export/ExportDecodeSize.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Geometry/CropGeometry.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace calipra::ExportImages {
namespace {

// The stored photo decoded at the size the box needs; the crop, turns and strokes are fractions of
// the frame, so the finished photo looks the same at any decoded size.
std::optional<QImage> decodeFor(const QString& storedPath, const PhotoRecord& photo, std::optional<DrawnBox> drawnBox)
{
    const std::optional<QSize> stored = drawnBox ? ImageCodec::pixelSize(storedPath) : std::nullopt;
    if (!stored || stored->isEmpty() || drawnBox->size.isEmpty())
        return ImageCodec::decode(storedPath);
    QSizeF finished(stored->width() * photo.crop.width, stored->height() * photo.crop.height);
    if (CropGeometry::normalizeQuarterTurns(photo.rotationQuarterTurns) % 2 != 0)
        finished.transpose();
    if (finished.isEmpty())
        return ImageCodec::decode(storedPath);
    const double across = drawnBox->size.width() / finished.width();
    const double down = drawnBox->size.height() / finished.height();
    const double scale = drawnBox->filled ? std::max(across, down) : std::min(across, down);
    const int storedLongSide = std::max(stored->width(), stored->height());
    const int decodedLongSide = ExportDecodeSize::forPhoto(storedLongSide, storedLongSide * scale);
    return decodedLongSide < storedLongSide ? ImageCodec::decodeDownsampled(storedPath, decodedLongSide)
                                            : ImageCodec::decode(storedPath);
}

// The photo at the size the box shows it, resampled here on the worker rather than by the page:
// a bitmap page then draws it pixel for pixel, and a PDF embeds no more pixels than it shows.
// A photo smaller than that keeps its pixels.
QImage atDrawnSize(const QImage& finished, const DrawnBox& drawnBox)
{
    const QSizeF drawn
        = QSizeF(finished.size())
              .scaled(drawnBox.size, drawnBox.filled ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QSize pixels(std::max(1, static_cast<int>(std::lround(drawn.width()))),
                       std::max(1, static_cast<int>(std::lround(drawn.height()))));
    if (drawnBox.size.isEmpty() || pixels.width() >= finished.width() || pixels.height() >= finished.height())
        return finished;
    return finished.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

std::optional<QImage> forExport(const QString& storedPath, const PhotoRecord& photo, bool anonymise,
                                std::optional<DrawnBox> drawnBox)
{
    const std::optional<QImage> decoded = decodeFor(storedPath, photo, drawnBox);
    if (!decoded)
        return std::nullopt;
    const QImage rendered = FinishedImage::render(*decoded, photo, true);
    const QImage finished = drawnBox ? atDrawnSize(rendered, *drawnBox) : rendered;
    const QImage exported = anonymise ? EyeBarAnonymizer::anonymise(finished).value_or(finished) : finished;
    // Strokes and bars are drawn on a canvas with alpha; over an opaque photo they leave it opaque,
    // and an opaque image is embedded in a PDF without a transparency mask to work out.
    if (drawnBox && !decoded->hasAlphaChannel() && exported.format() != QImage::Format_RGB32)
        return exported.convertToFormat(QImage::Format_RGB32);
    return exported;
}

std::optional<Outcome> refuseWithoutFaceModel(bool anonymise)
{
    if (!anonymise || BlazeFaceModel::shared())
        return std::nullopt;
    return Outcome::failed(QCoreApplication::translate(
        "calipra::ExportsController", "Couldn't export with eye bars: the face model is missing. Reinstall Calipra."));
}

} // namespace calipra::ExportImages

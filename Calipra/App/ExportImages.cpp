#include "Calipra/App/ExportImages.h"

#include "Calipra/App/FinishedImage.h"
#include "Calipra/Editing/EyeBarAnonymizer.h"
#include "Calipra/Export/ExportDecodeSize.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Geometry/CropGeometry.h"

#include <algorithm>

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

} // namespace

std::optional<QImage> forExport(const QString& storedPath, const PhotoRecord& photo, bool anonymise,
                                std::optional<DrawnBox> drawnBox)
{
    const std::optional<QImage> decoded = decodeFor(storedPath, photo, drawnBox);
    if (!decoded)
        return std::nullopt;
    const QImage finished = FinishedImage::render(*decoded, photo, true);
    if (!anonymise)
        return finished;
    return EyeBarAnonymizer::anonymise(finished).value_or(finished);
}

} // namespace calipra::ExportImages

#include "CalipraKit/Import/OrientationBaker.h"

#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Codec/ImageTransform.h"
#include "CalipraKit/Files/FileAccess.h"

#include <exception>

namespace calipra::OrientationBaker {
namespace {

constexpr int kQuality = 95;

int normalizedQuarterTurns(int quarterTurns)
{
    return ((quarterTurns % 4) + 4) % 4;
}

} // namespace

bool bake(const QString& path, int quarterTurns, bool flipHorizontally, bool flipVertically) noexcept
{
    if (normalizedQuarterTurns(quarterTurns) == 0 && !flipHorizontally && !flipVertically)
        return true;
    try {
        const QByteArray data = FileAccess::readAll(path);
        const std::optional<QImage> image = ImageCodec::decode(data, ImageCodec::Orientation::asStored);
        if (!image)
            return false;
        const std::optional<QImage> result = transformed(*image, quarterTurns, flipHorizontally, flipVertically);
        if (!result)
            return false;
        const ImageCodec::ImageFormat format = ImageCodec::formatOf(data).value_or(ImageCodec::ImageFormat::jpeg);
        const std::optional<QByteArray> encoded = ImageCodec::encode(*result, format, kQuality);
        return encoded && ImageCodec::writeFileAtomically(path, *encoded);
    } catch (const std::exception&) {
        // Unreadable files and failed allocations alike leave the file as it was.
        return false;
    }
}

std::optional<QImage> transformed(const QImage& image, int quarterTurns, bool flipHorizontally, bool flipVertically)
{
    return ImageTransform::mirroredAndTurned(image, quarterTurns, flipHorizontally, flipVertically);
}

} // namespace calipra::OrientationBaker

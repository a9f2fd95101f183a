/*
 * Turns and mirrors a photo file in place, first by a lossless pass over its compressed bytes,
 * otherwise by decoding, transforming and encoding again. Both paths work from one read and
 * replace the file only once the complete new bytes are in memory. The non-throwing entry point
 * wraps the throwing one.
 */
#include "CalipraKit/Import/OrientationBaker.h"

#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Codec/ImageTransform.h"
#include "CalipraKit/Files/FileAccess.h"

#include <exception>
#include <stdexcept>

namespace calipra::OrientationBaker {
namespace {

constexpr int kQuality = 95;

int normalizedQuarterTurns(int quarterTurns)
{
    // The remainder keeps the dividend's sign in C++: -1 gives -1, then 3. The outer modulo brings
    // 0 + 4 back to 0.
    return ((quarterTurns % 4) + 4) % 4;
}

} // namespace

bool bake(const QString& path, int quarterTurns, bool flipHorizontally, bool flipVertically) noexcept
{
    try {
        rewrite(path, quarterTurns, flipHorizontally, flipVertically);
        return true;
    } catch (const std::exception&) {
        // Unreadable files and failed allocations alike leave the file as it was.
        return false;
    }
}

void rewrite(const QString& path, int quarterTurns, bool flipHorizontally, bool flipVertically)
{
    // Four turns count as none, so such a file is neither read nor encoded again.
    if (normalizedQuarterTurns(quarterTurns) == 0 && !flipHorizontally && !flipVertically)
        return;
    const QByteArray data = FileAccess::readAll(path);
    const ImageCodec::Reencoded lossless = ImageCodec::transformLosslessly(
        data, ImageCodec::Orientation::asStored, {quarterTurns, flipHorizontally, flipVertically});
    if (lossless.bytes) {
        FileAccess::writeAtomically(path, *lossless.bytes);
        return;
    }
    const std::optional<QImage> image = ImageCodec::decode(data, ImageCodec::Orientation::asStored);
    const std::optional<QImage> result
        = image ? transformed(*image, quarterTurns, flipHorizontally, flipVertically) : std::nullopt;
    const ImageCodec::ImageFormat format = ImageCodec::formatOf(data).value_or(ImageCodec::ImageFormat::jpeg);
    // Taken from the original bytes, because a decoded QImage no longer holds it.
    const ImageCodec::ChromaSampling sampling = ImageCodec::chromaSamplingOf(data).turnedBy(quarterTurns);
    const std::optional<QByteArray> encoded
        = result ? ImageCodec::encode(*result, format, kQuality, sampling) : std::nullopt;
    // A failed decode, transform or encode each arrives here as an empty value, before anything is
    // written.
    if (!encoded)
        throw std::runtime_error("the photo could not be read or encoded again");
    FileAccess::writeAtomically(path, *encoded);
}

std::optional<QImage> transformed(const QImage& image, int quarterTurns, bool flipHorizontally, bool flipVertically)
{
    return ImageTransform::mirroredAndTurned(image, quarterTurns, flipHorizontally, flipVertically);
}

} // namespace calipra::OrientationBaker

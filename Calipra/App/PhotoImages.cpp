/*
 * Turns a stored photo file into what a view needs in two stages: a decode at the size the purpose
 * calls for, then either a rendering by the photo's record or a quality check. A failed decode
 * ends the call with none before the second stage.
 */
#include "Calipra/App/PhotoImages.h"

#include "Calipra/App/FinishedImage.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Quality/ImageQuality.h"

namespace calipra::PhotoImages {

std::optional<QImage> display(const QString& storedPath, const PhotoRecord& photo, bool includeAnnotations)
{
    const std::optional<QImage> stored = ImageCodec::decode(storedPath);
    if (!stored)
        return std::nullopt;
    return FinishedImage::render(*stored, photo, includeAnnotations);
}

std::optional<QImage> thumbnail(const QString& storedPath, const PhotoRecord& photo, int maxPixel)
{
    const std::optional<QImage> stored = ImageCodec::decodeDownsampled(storedPath, maxPixel);
    if (!stored)
        return std::nullopt;
    return FinishedImage::render(*stored, photo, true);
}

std::optional<QualityReport> quality(const QString& storedPath)
{
    // The file is judged as stored: no PhotoRecord takes part, so a crop or annotations cannot
    // change the verdict.
    const std::optional<QImage> image = ImageCodec::decodeDownsampled(storedPath, ImageQuality::kMaxPixelSize);
    if (!image)
        return std::nullopt;
    return ImageQuality::assess(*image, ImageQuality::kBlurThreshold, ImageQuality::kDarkThreshold,
                                ImageQuality::kBrightThreshold);
}

} // namespace calipra::PhotoImages

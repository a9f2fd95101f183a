#include "CalipraKit/Geometry/CropGeometry.h"

namespace calipra::CropGeometry {
namespace {

// Places a span of the given length so that it is centred on `centre` where the unit
// interval allows; the lower bound is applied first.
double clampedStart(double centre, double length)
{
    double start = centre - length * 0.5;
    if (start <= 0.0)
        start = 0.0;
    if (start > 1.0 - length)
        start = 1.0 - length;
    return start;
}

} // namespace

CropRect centeredCrop(double imageWidth, double imageHeight, double targetAspect)
{
    // Negated comparisons, so that NaN falls back to the full frame as well.
    if (!(imageWidth > 0.0) || !(imageHeight > 0.0) || !(targetAspect > 0.0))
        return CropRect::full();
    const double imageAspect = imageWidth / imageHeight;
    if (targetAspect < imageAspect) {
        const double width = targetAspect / imageAspect;
        return CropRect{(1.0 - width) * 0.5, 0.0, width, 1.0};
    }
    const double height = imageAspect / targetAspect;
    return CropRect{0.0, (1.0 - height) * 0.5, 1.0, height};
}

CropRect centeredCrop(double imageWidth, double imageHeight, ABOSlot slot)
{
    return centeredCrop(imageWidth, imageHeight, aspectRatio(slot));
}

CropRect faceCenteredCrop(double imageWidth, double imageHeight, double targetAspect, double faceX, double faceY)
{
    const CropRect base = centeredCrop(imageWidth, imageHeight, targetAspect);
    return CropRect{clampedStart(faceX, base.width), clampedStart(faceY, base.height), base.width, base.height};
}

QSizeF rotatedSize(double width, double height, int quarterTurns)
{
    if (normalizeQuarterTurns(quarterTurns) % 2 == 1)
        return QSizeF(height, width);
    return QSizeF(width, height);
}

CropRect transformedCrop(const CropRect& crop, int quarterTurns, bool flipHorizontally, bool flipVertically)
{
    CropRect result = crop;
    if (flipHorizontally)
        result.x = 1.0 - crop.x - crop.width;
    if (flipVertically)
        result.y = 1.0 - crop.y - crop.height;
    // One clockwise turn takes the image's left edge to its top and its bottom edge to its left.
    for (int turn = 0; turn < normalizeQuarterTurns(quarterTurns); ++turn)
        result = CropRect{1.0 - result.y - result.height, result.x, result.height, result.width};
    return result;
}

int normalizeQuarterTurns(int quarterTurns)
{
    const int remainder = quarterTurns % 4;
    return remainder < 0 ? remainder + 4 : remainder;
}

} // namespace calipra::CropGeometry

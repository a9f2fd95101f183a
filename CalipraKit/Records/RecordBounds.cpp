#include "CalipraKit/Records/RecordBounds.h"

#include <algorithm>
#include <cmath>

namespace calipra::RecordBounds {
namespace {

// Crops computed from pixel sizes may overshoot the edge by a rounding error.
constexpr double kRounding = 1e-9;
// Far beyond any photo format; a crop beyond them would be a line of pixels.
constexpr double kWidestAspect = 100.0;

bool isFraction(double value)
{
    return std::isfinite(value) && value >= 0.0 && value <= 1.0;
}

} // namespace

bool isValid(const CropRect& crop)
{
    return isFraction(crop.x) && isFraction(crop.y) && isFraction(crop.width) && isFraction(crop.height)
           && crop.width > 0.0 && crop.height > 0.0 && crop.x + crop.width <= 1.0 + kRounding
           && crop.y + crop.height <= 1.0 + kRounding;
}

bool isValid(const AnnotationPoint& point)
{
    return isFraction(point.x) && isFraction(point.y);
}

bool isValid(const AnnotationStroke& stroke)
{
    return isFraction(stroke.width)
           && std::all_of(stroke.points.cbegin(), stroke.points.cend(),
                          [](const AnnotationPoint& point) { return isValid(point); });
}

bool isValid(const QList<AnnotationStroke>& strokes)
{
    return std::all_of(strokes.cbegin(), strokes.cend(),
                       [](const AnnotationStroke& stroke) { return isValid(stroke); });
}

bool isValidAspect(double aspect)
{
    return std::isfinite(aspect) && aspect >= 1.0 / kWidestAspect && aspect <= kWidestAspect;
}

} // namespace calipra::RecordBounds

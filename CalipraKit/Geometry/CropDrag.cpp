#include "CalipraKit/Geometry/CropDrag.h"

#include <algorithm>

namespace calipra::CropDrag {
namespace {

// An edge moving towards 0: bounded by the image edge, then kept minimumSide before `limit`.
double towardsZero(double edge, double limit)
{
    return std::min(std::max(edge, 0.0), limit - minimumSide);
}

// An edge moving towards 1: bounded by the image edge, then kept minimumSide after `limit`.
double towardsOne(double edge, double limit)
{
    return std::max(std::min(edge, 1.0), limit + minimumSide);
}

} // namespace

CropRect moved(const CropRect& start, double tx, double ty)
{
    const double x = std::min(std::max(start.x + tx, 0.0), 1.0 - start.width);
    const double y = std::min(std::max(start.y + ty, 0.0), 1.0 - start.height);
    return CropRect{x, y, start.width, start.height};
}

CropRect resized(const CropRect& start, Corner corner, double tx, double ty)
{
    const double minX = start.x;
    const double minY = start.y;
    const double maxX = start.x + start.width;
    const double maxY = start.y + start.height;
    const bool left = corner == Corner::topLeft || corner == Corner::bottomLeft;
    const bool top = corner == Corner::topLeft || corner == Corner::topRight;
    const double newMinX = left ? towardsZero(minX + tx, maxX) : minX;
    const double newMaxX = left ? maxX : towardsOne(maxX + tx, minX);
    const double newMinY = top ? towardsZero(minY + ty, maxY) : minY;
    const double newMaxY = top ? maxY : towardsOne(maxY + ty, minY);
    return CropRect{newMinX, newMinY, newMaxX - newMinX, newMaxY - newMinY};
}

} // namespace calipra::CropDrag

/*
 * Scales an image into a box in proportion and centres it. Both public functions compare the
 * aspect ratios and then pick opposite helpers; heights and the aspect are divided by, so sides
 * must be above zero.
 */
#include "Calipra/Export/FitGeometry.h"

namespace calipra::FitGeometry {
namespace {

QRectF fullWidth(double aspect, const QRectF& box)
{
    const double height = box.width() / aspect;
    return {box.x(), box.y() + (box.height() - height) / 2, box.width(), height};
}

QRectF fullHeight(double aspect, const QRectF& box)
{
    const double width = aspect * box.height();
    return {box.x() + (box.width() - width) / 2, box.y(), width, box.height()};
}

} // namespace

// An image of 400 by 200 in a box of 100 by 100 becomes 100 by 50, moved up by 25; aspectFill
// makes it 200 by 100, starting 50 left of the box.
QRectF aspectFit(QSizeF image, const QRectF& box)
{
    const double aspect = image.width() / image.height();
    return aspect > box.width() / box.height() ? fullWidth(aspect, box) : fullHeight(aspect, box);
}

QRectF aspectFill(QSizeF image, const QRectF& box)
{
    const double aspect = image.width() / image.height();
    return aspect > box.width() / box.height() ? fullHeight(aspect, box) : fullWidth(aspect, box);
}

} // namespace calipra::FitGeometry

#pragma once

#include <QRectF>
#include <QSizeF>

// Where an image lands when scaled into a box. Boxes are in page coordinates with the origin
// at the bottom-left; both results are symmetric about the box's middle on the free axis.
namespace calipra::FitGeometry {

// The whole image inside the box: full width when the image is relatively wider, else full height.
[[nodiscard]] QRectF aspectFit(QSizeF image, const QRectF& box);
// The image covering the whole box, overhanging it on one axis.
[[nodiscard]] QRectF aspectFill(QSizeF image, const QRectF& box);

} // namespace calipra::FitGeometry

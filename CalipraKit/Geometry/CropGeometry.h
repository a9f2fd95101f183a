#pragma once

#include "CalipraKit/Records/CropRect.h"
#include "CalipraKit/Slots/ABOSlot.h"

#include <QSizeF>

namespace calipra::CropGeometry {

// The largest rectangle of the target aspect (width / height) that fits the image, centred.
// A non-positive image size or target aspect gives the full frame.
[[nodiscard]] CropRect centeredCrop(double imageWidth, double imageHeight, double targetAspect);
// The same, at the slot's aspect ratio.
[[nodiscard]] CropRect centeredCrop(double imageWidth, double imageHeight, ABOSlot slot);
// The centred crop moved, as far as the image allows, so that the face (normalised, origin
// top-left) lies at its centre. Its size never changes.
[[nodiscard]] CropRect faceCenteredCrop(double imageWidth, double imageHeight, double targetAspect, double faceX,
                                        double faceY);

// The crop covering the same part of the picture after the image is mirrored (left-right, then
// top-bottom) and turned clockwise by the quarter turns, as OrientationBaker rewrites a photo.
[[nodiscard]] CropRect transformedCrop(const CropRect& crop, int quarterTurns, bool flipHorizontally,
                                       bool flipVertically);

// The size after the given clockwise quarter turns; negative turns count as well.
[[nodiscard]] QSizeF rotatedSize(double width, double height, int quarterTurns);
// Quarter turns modulo 4, never negative.
[[nodiscard]] int normalizeQuarterTurns(int quarterTurns);

} // namespace calipra::CropGeometry

#pragma once

#include "CalipraKit/Records/AnnotationStroke.h"
#include "CalipraKit/Records/CropRect.h"

#include <QList>

// What a record's numbers may hold. Values from outside (the command line, the window, another
// tool's JSON) are checked against these before they reach a record, so that nothing stored is
// a crop outside its photo or a number JSON cannot hold.
namespace calipra::RecordBounds {

// Finite, with a positive size, inside the image (within rounding).
[[nodiscard]] bool isValid(const CropRect& crop);

// Finite and inside the image: the drawing canvas keeps strokes on the photo.
[[nodiscard]] bool isValid(const AnnotationPoint& point);

// A finite width from 0 to the image's width, every point valid.
[[nodiscard]] bool isValid(const AnnotationStroke& stroke);
[[nodiscard]] bool isValid(const QList<AnnotationStroke>& strokes);

// A width-to-height ratio for cropping, from 1:100 to 100:1.
[[nodiscard]] bool isValidAspect(double aspect);

} // namespace calipra::RecordBounds

#pragma once

#include "CalipraKit/Records/AnnotationStroke.h"
#include "CalipraKit/Records/CropRect.h"
#include "CalipraKit/Records/PhotoRecord.h"

#include <QImage>
#include <QList>

// A photo as its record shows it, made from a decoded bitmap of its stored file (full size or
// downsampled: the record's numbers are fractions). Pure; any thread.
namespace calipra::FinishedImage {

// Cropped, then mirrored and turned, then annotated when asked.
[[nodiscard]] QImage render(const QImage& stored, const PhotoRecord& photo, bool includeAnnotations);

// The crop's pixel rectangle rounded outwards to whole pixels; the whole image when the crop is the
// full frame or leaves nothing of the image.
[[nodiscard]] QImage cropped(const QImage& image, const CropRect& crop);

// Every stroke of at least two points drawn over the image in order, at full opacity, with round
// caps and joins, at least one pixel wide. The image unchanged when no canvas can be made.
[[nodiscard]] QImage annotated(const QImage& image, const QList<AnnotationStroke>& strokes);

} // namespace calipra::FinishedImage

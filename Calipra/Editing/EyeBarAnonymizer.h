#pragma once

#include "Calipra/Editing/FaceObservation.h"

#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QSize>

#include <optional>

namespace calipra {

// Hides the eyes of every face in a photo under an opaque black bar. Safe to call from any thread.
namespace EyeBarAnonymizer {

// A copy of the image, RGBA premultiplied at the input's pixel size, with a bar over the eyes of every
// face found however the photo is turned; a copy without bars when there is none. None when the image
// is null or no copy can be made.
[[nodiscard]] std::optional<QImage> anonymise(const QImage& image);
// The same for faces already detected on this image.
[[nodiscard]] std::optional<QImage> anonymise(const QImage& image, const QList<FaceObservation>& faces);
// The bar of one face, normalised to the image with a bottom-left origin: through both eyes when the face
// has keypoints, else a band across the upper face box. Unrotated, and possibly past the image's edges.
[[nodiscard]] QRectF barRect(const FaceObservation& face);
// The bar as drawn on an image of the given size, in its pixels with a top-left origin: barRect's for a
// face held about level, and for a tilted or turned one a band as long and deep along the line through
// both eyes.
[[nodiscard]] QPolygonF barPolygon(const FaceObservation& face, QSize imageSize);

} // namespace EyeBarAnonymizer

} // namespace calipra

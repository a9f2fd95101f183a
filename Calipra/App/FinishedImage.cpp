/*
 * Produces the picture a photo record describes from a decoded bitmap. The record's crop is a
 * fraction of the frame and is scaled to whatever size was decoded. Each step works on the result
 * of the one before, so strokes are placed on the frame as already cropped and turned.
 */
#include "Calipra/App/FinishedImage.h"

#include "CalipraKit/Codec/ImageTransform.h"
#include "CalipraKit/Drawing/AnnotationDrawing.h"
#include "CalipraKit/Geometry/CropGeometry.h"

#include <QColorSpace>
#include <QPainter>

#include <cmath>

namespace calipra::FinishedImage {
namespace {

// fmin and fmax drop a NaN, so a damaged record cannot reach the integer conversion.
int clampedEdge(double edge, int limit)
{
    // With a limit of 4000, -3 becomes 0 and 4005 becomes 4000. A NaN edge becomes 4000, the
    // limit.
    return static_cast<int>(std::fmax(0.0, std::fmin(static_cast<double>(limit), edge)));
}

} // namespace

QImage render(const QImage& stored, const PhotoRecord& photo, bool includeAnnotations)
{
    QImage image = cropped(stored, photo.crop);
    if (CropGeometry::normalizeQuarterTurns(photo.rotationQuarterTurns) != 0 || photo.flippedHorizontally
        || photo.flippedVertically) {
        // If the transform gives no image, the cropped one is kept as it is.
        if (const std::optional<QImage> transformed = ImageTransform::mirroredAndTurned(
                image, photo.rotationQuarterTurns, photo.flippedHorizontally, photo.flippedVertically))
            image = *transformed;
    }
    if (includeAnnotations && !photo.annotations.isEmpty())
        image = annotated(image, photo.annotations);
    return image;
}

QImage cropped(const QImage& image, const CropRect& crop)
{
    if (crop == CropRect::full())
        return image;
    const int width = image.width();
    const int height = image.height();
    // At width 1001, a crop from 0.25 with width 0.5 spans 250.25 to 750.75; floor and ceil give
    // 250 and 751, so 501 pixels are copied.
    const int left = clampedEdge(std::floor(crop.x * width), width);
    const int top = clampedEdge(std::floor(crop.y * height), height);
    const int right = clampedEdge(std::ceil((crop.x + crop.width) * width), width);
    const int bottom = clampedEdge(std::ceil((crop.y + crop.height) * height), height);
    if (right <= left || bottom <= top)
        return image;
    return image.copy(left, top, right - left, bottom - top);
}

QImage annotated(const QImage& image, const QList<AnnotationStroke>& strokes)
{
    QImage canvas(image.size(), QImage::Format_RGBA8888_Premultiplied);
    // QImage is null when the source is empty or its memory can't be allocated.
    if (canvas.isNull())
        return image;
    // A new QImage has no colour space and undefined pixels, so both are set before painting.
    canvas.setColorSpace(image.colorSpace());
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, image);
    AnnotationDrawing::draw(painter, strokes, canvas.size());
    return canvas;
}

} // namespace calipra::FinishedImage

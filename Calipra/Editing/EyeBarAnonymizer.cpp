#include "Calipra/Editing/EyeBarAnonymizer.h"

#include "Calipra/Editing/FaceDetector.h"
#include "CalipraKit/Drawing/DrawingCoordinates.h"

#include <QColorSpace>
#include <QPainter>

#include <algorithm>

namespace calipra::EyeBarAnonymizer {

namespace {

// Around the eyes: a quarter of their span added on each side, nine tenths above and below.
constexpr double eyePaddingX = 0.25;
constexpr double eyePaddingY = 0.9;
// Without eye outlines: the band from 55 % to 73 % of the face box's height, 10 % wider than the box.
constexpr double bandOverhang = 0.05;
constexpr double bandBottom = 0.55;
constexpr double bandHeight = 0.18;

// Both eye regions when the face has them and at least one has points.
std::optional<QList<QPointF>> eyePoints(const FaceObservation& face)
{
    if (!face.landmarks || !face.landmarks->leftEye || !face.landmarks->rightEye)
        return std::nullopt;
    const QList<QPointF> points = *face.landmarks->leftEye + *face.landmarks->rightEye;
    if (points.isEmpty())
        return std::nullopt;
    return points;
}

QRectF eyeBar(const QRectF& box, const QList<QPointF>& pointsInBox)
{
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (qsizetype index = 0; index < pointsInBox.size(); ++index) {
        const double x = box.x() + pointsInBox[index].x() * box.width();
        const double y = box.y() + pointsInBox[index].y() * box.height();
        minX = index == 0 ? x : std::min(minX, x);
        maxX = index == 0 ? x : std::max(maxX, x);
        minY = index == 0 ? y : std::min(minY, y);
        maxY = index == 0 ? y : std::max(maxY, y);
    }
    const double padX = eyePaddingX * (maxX - minX);
    const double padY = eyePaddingY * (maxY - minY);
    return {minX - padX, minY - padY, maxX - minX + 2 * padX, maxY - minY + 2 * padY};
}

QRectF faceBoxBar(const QRectF& box)
{
    return {box.x() - bandOverhang * box.width(), box.y() + bandBottom * box.height(),
            (1 + 2 * bandOverhang) * box.width(), bandHeight * box.height()};
}

} // namespace

QRectF barRect(const FaceObservation& face)
{
    const std::optional<QList<QPointF>> points = eyePoints(face);
    return points ? eyeBar(face.boundingBox, *points) : faceBoxBar(face.boundingBox);
}

std::optional<QImage> anonymise(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    return anonymise(image, FaceDetector::detectFaceLandmarks(image));
}

std::optional<QImage> anonymise(const QImage& image, const QList<FaceObservation>& faces)
{
    if (image.isNull())
        return std::nullopt;
    // A fresh canvas rather than a converted copy, which would carry the source's text chunks and
    // resolution into whatever file the caller writes. The pixels keep their colour profile.
    QImage result(image.size(), QImage::Format_RGBA8888_Premultiplied);
    if (result.isNull())
        return std::nullopt;
    result.setColorSpace(image.colorSpace());
    const double width = result.width();
    const double height = result.height();
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(QPoint(0, 0), image.size()), image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const FaceObservation& face : faces) {
        const QRectF bar = barRect(face);
        const QRectF pixels(bar.x() * width, bar.y() * height, bar.width() * width, bar.height() * height);
        // Whole pixels, rounded outwards, so no edge of an eye shows through a half-covered pixel.
        painter.fillRect(DrawingCoordinates::toPainter(pixels, height).toAlignedRect(), Qt::black);
    }
    return result;
}

} // namespace calipra::EyeBarAnonymizer

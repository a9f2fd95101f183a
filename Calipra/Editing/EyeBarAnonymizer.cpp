#include "Calipra/Editing/EyeBarAnonymizer.h"

#include "Calipra/Editing/FaceDetector.h"
#include "CalipraKit/Drawing/DrawingCoordinates.h"

#include <QColorSpace>
#include <QLineF>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace calipra::EyeBarAnonymizer {

namespace {

// Around the two eye points, sized from the face box: a little more than an eye's width beyond each
// point and a band as tall as a quarter of the box. On a profile the points nearly meet over the
// visible eye, which the bar then covers on its own.
constexpr double eyePaddingX = 0.22;
constexpr double eyePaddingY = 0.13;
// Without keypoints: the band from 61 % to 87 % of the face box's height, where the detector's boxes
// (chin to brows) have the eyes, 10 % wider than the box.
constexpr double bandOverhang = 0.05;
constexpr double bandBottom = 0.61;
constexpr double bandHeight = 0.26;
// An eye line leaning less than this keeps the upright bar, which covers both eyes' heights anyway.
constexpr double slantFromDegrees = 10.0;
// A slanted bar is a little deeper: the eyes of a tilted or turned face are found on a turned copy,
// a few pixels less exactly.
constexpr double slantedPaddingY = 0.16;

QRectF eyeBar(const QRectF& box, const FaceKeypoints& keypoints)
{
    const QRectF eyes = QRectF(keypoints.rightEye, keypoints.leftEye).normalized();
    const double padX = eyePaddingX * box.width();
    const double padY = eyePaddingY * box.height();
    return eyes.adjusted(-padX, -padY, padX, padY);
}

QRectF faceBoxBar(const QRectF& box)
{
    return {box.x() - bandOverhang * box.width(), box.y() + bandBottom * box.height(),
            (1 + 2 * bandOverhang) * box.width(), bandHeight * box.height()};
}

} // namespace

QRectF barRect(const FaceObservation& face)
{
    return face.keypoints ? eyeBar(face.boundingBox, *face.keypoints) : faceBoxBar(face.boundingBox);
}

QPolygonF barPolygon(const FaceObservation& face, QSize imageSize)
{
    const double width = imageSize.width();
    const double height = imageSize.height();
    const QRectF bar = barRect(face);
    const QRectF upright = DrawingCoordinates::toPainter(
        QRectF(bar.x() * width, bar.y() * height, bar.width() * width, bar.height() * height), height);
    const std::optional<double> lean = FaceDetector::eyeLineLean(face, imageSize);
    if (!lean || std::abs(*lean) < slantFromDegrees)
        return QPolygonF(QRectF(upright.toAlignedRect()));
    const auto pixels = [&](const QPointF& point) {
        return DrawingCoordinates::toPainter(QPointF(point.x() * width, point.y() * height), height);
    };
    const QLineF eyes(pixels(face.keypoints->rightEye), pixels(face.keypoints->leftEye));
    const double length = eyes.length() + 2 * eyePaddingX * face.boundingBox.width() * width;
    const double depth = 2 * slantedPaddingY * face.boundingBox.height() * height;
    // The painter's y runs downwards: a lean counter-clockwise on the photo is a turn by its negative.
    const QTransform alongTheEyes = QTransform().translate(eyes.center().x(), eyes.center().y()).rotate(-*lean);
    return alongTheEyes.map(QPolygonF(QRectF(-length / 2, -depth / 2, length, depth)));
}

std::optional<QImage> anonymise(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    return anonymise(image, FaceDetector::detectFacesAnyWayUp(image));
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
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(QPoint(0, 0), image.size()), image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Whole pixels: an upright bar is rounded outwards, so no edge of an eye shows through a
    // half-covered pixel, and a slanted one is drawn without blending.
    for (const FaceObservation& face : faces)
        painter.drawPolygon(barPolygon(face, result.size()));
    return result;
}

} // namespace calipra::EyeBarAnonymizer

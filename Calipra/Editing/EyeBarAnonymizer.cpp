#include "Calipra/Editing/EyeBarAnonymizer.h"

#include "Calipra/Editing/FaceDetector.h"
#include "CalipraKit/Drawing/DrawingCoordinates.h"

#include <QColorSpace>
#include <QPainter>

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

std::optional<QImage> anonymise(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    return anonymise(image, FaceDetector::detectFaces(image));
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

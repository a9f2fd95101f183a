#include "Calipra/Editing/FaceDetector.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace calipra::FaceDetector {

namespace {

// The eyes of a face turned to the camera lie about this fraction of the face box's width apart.
constexpr double frontalEyeSpacing = 0.45;
// The networks find faces tilted up to about 30° with their keypoints in place; a pass every 45°
// leaves no face more than 22.5° from one of them.
constexpr double levelEnough = 30.0;
constexpr int passStep = 45;
// A photo taken sideways is a portrait, its face near the camera: each turn is first glanced at for
// near faces on a copy this size at most, where such a face is still larger than the network's
// 128-pixel input, and only a turn that shows one is looked at closer.
constexpr int glanceSide = 384;
constexpr int closerSide = 1024;

// How far from level the eyes are, whichever way; 0 where the lean says nothing.
double eyeLineTilt(const FaceObservation& face, QSizeF imageSize)
{
    return std::abs(eyeLineLean(face, imageSize).value_or(0.0));
}

// A point normalised with a bottom-left origin, in pixels with a top-left origin, and back.
QPointF toPixels(const QPointF& point, QSizeF size)
{
    return {point.x() * size.width(), (1 - point.y()) * size.height()};
}

QPointF fromPixels(const QPointF& point, QSizeF size)
{
    return {point.x() / size.width(), 1 - point.y() / size.height()};
}

// A face found on a turned copy, in the coordinates of the image the copy was made from.
FaceObservation mappedBack(const FaceObservation& face, const QTransform& toOriginal, QSizeF turnedSize,
                           QSizeF originalSize)
{
    const auto map
        = [&](const QPointF& point) { return fromPixels(toOriginal.map(toPixels(point, turnedSize)), originalSize); };
    FaceObservation mapped = face;
    const QRectF box = face.boundingBox;
    const QPolygonF corners{map(box.topLeft()), map(box.topRight()), map(box.bottomRight()), map(box.bottomLeft())};
    mapped.boundingBox = corners.boundingRect();
    if (face.keypoints) {
        const FaceKeypoints& points = *face.keypoints;
        mapped.keypoints = FaceKeypoints{map(points.rightEye), map(points.leftEye),  map(points.noseTip),
                                         map(points.mouth),    map(points.rightEar), map(points.leftEar)};
    }
    return mapped;
}

QImage atMost(const QImage& image, int side)
{
    return std::max(image.width(), image.height()) > side
               ? image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
               : image;
}

struct Sighting {
    FaceObservation face;
    double tilt;
};

QPointF centreOf(const FaceObservation& face)
{
    return face.keypoints ? (face.keypoints->leftEye + face.keypoints->rightEye) / 2 : face.boundingBox.center();
}

bool sameFace(const FaceObservation& one, const FaceObservation& other, QSizeF size)
{
    const QPointF apart = toPixels(centreOf(one), size) - toPixels(centreOf(other), size);
    const double reach = std::max(one.boundingBox.width() * size.width(), other.boundingBox.width() * size.width());
    return std::hypot(apart.x(), apart.y()) < reach / 2;
}

} // namespace

std::optional<double> eyeLineLean(const FaceObservation& face, QSizeF imageSize)
{
    if (!face.keypoints)
        return std::nullopt;
    const double dx = (face.keypoints->leftEye.x() - face.keypoints->rightEye.x()) * imageSize.width();
    const double dy = (face.keypoints->leftEye.y() - face.keypoints->rightEye.y()) * imageSize.height();
    if (std::hypot(dx, dy) < 0.15 * face.boundingBox.width() * imageSize.width())
        return std::nullopt;
    return std::atan2(dy, dx) * 180.0 / std::numbers::pi;
}

QList<FaceObservation> detectFacesAnyWayUp(const QImage& image)
{
    const QList<FaceObservation> upright = detectFaces(image);
    const QSizeF size = image.size();
    const bool allLevel = std::all_of(upright.cbegin(), upright.cend(), [&](const FaceObservation& face) {
        return eyeLineTilt(face, size) <= levelEnough;
    });
    if (!upright.isEmpty() && allLevel)
        return upright;

    QList<Sighting> sightings;
    for (const FaceObservation& face : upright)
        sightings.append({face, eyeLineTilt(face, size)});
    const QImage glance = atMost(image, glanceSide);
    const QImage closer = atMost(image, closerSide);
    for (int angle = passStep; angle < 360; angle += passStep) {
        const QTransform turn = QTransform().rotate(angle);
        if (detectNearFaces(glance.transformed(turn, Qt::SmoothTransformation)).isEmpty())
            continue;
        // A face at this turn: looked at again in more detail, for eye points as exact as upright.
        const QImage turned = closer.transformed(turn, Qt::SmoothTransformation);
        const QTransform back = QImage::trueMatrix(turn, closer.width(), closer.height()).inverted()
                                * QTransform::fromScale(size.width() / closer.width(), size.height() / closer.height());
        for (const FaceObservation& face : detectFaces(turned))
            sightings.append({mappedBack(face, back, turned.size(), size), eyeLineTilt(face, turned.size())});
    }
    std::stable_sort(sightings.begin(), sightings.end(),
                     [](const Sighting& one, const Sighting& other) { return one.tilt < other.tilt; });
    QList<FaceObservation> faces;
    for (const Sighting& sighting : sightings) {
        const bool seen = std::any_of(faces.cbegin(), faces.cend(),
                                      [&](const FaceObservation& kept) { return sameFace(kept, sighting.face, size); });
        if (!seen)
            faces.append(sighting.face);
    }
    return faces;
}

QList<FaceObservation> detectFaces(const QImage& image)
{
    return detectFaces(image, BlazeFaceModel::shared());
}

QList<FaceObservation> detectNearFaces(const QImage& image)
{
    return detectFaces(image, BlazeFaceModel::shared(), BlazeFaceModel::Range::near);
}

QList<FaceObservation> detectFaces(const QImage& image, const BlazeFaceModel* model, BlazeFaceModel::Range range)
{
    if (model == nullptr || image.isNull())
        return {};
    QList<FaceObservation> faces = model->detect(image, range);
    // The model leaves yaw unset; dereferencing the keypoints relies on it having filled them in
    // for every face.
    for (FaceObservation& face : faces)
        face.yaw = yaw(*face.keypoints, face.boundingBox);
    return faces;
}

double yaw(const FaceKeypoints& keypoints, const QRectF& boundingBox)
{
    if (boundingBox.width() <= 0)
        return 0.0;
    const double eyeSpacing = std::abs(keypoints.leftEye.x() - keypoints.rightEye.x()) / boundingBox.width();
    // Eyes 0.09 apart in a box 0.4 wide give 0.225 / 0.45 = 0.5, a turn of about 1.05 rad (60°).
    // Wider spacing clamps to 1, so the turn is 0 instead of acos yielding NaN.
    const double turn = std::acos(std::clamp(eyeSpacing / frontalEyeSpacing, 0.0, 1.0));
    const double eyeMiddle = (keypoints.leftEye.x() + keypoints.rightEye.x()) / 2;
    return keypoints.noseTip.x() >= eyeMiddle ? turn : -turn;
}

} // namespace calipra::FaceDetector

/*
 * Runs the face model over a photo and adds to each face it returns a signed yaw, worked out from
 * the eyes, the nose tip and the box width.
 */
#include "Calipra/Editing/FaceDetector.h"

#include <algorithm>
#include <cmath>

namespace calipra::FaceDetector {

namespace {

// The eyes of a face turned to the camera lie about this fraction of the face box's width apart.
constexpr double frontalEyeSpacing = 0.45;

} // namespace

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

#pragma once

#include "Calipra/Editing/BlazeFaceModel.h"
#include "Calipra/Editing/FaceObservation.h"

#include <QImage>
#include <QList>
#include <QSizeF>

#include <optional>

namespace calipra {

// Finds faces, frontal to full profile, with their keypoints and a yaw read from them. Every function
// is safe to call from any thread.
namespace FaceDetector {

// Every face, small ones too, from the shared face model; none when it cannot be loaded.
[[nodiscard]] QList<FaceObservation> detectFaces(const QImage& image);
// The faces near the camera, as in a portrait, from the shared face model: quicker.
[[nodiscard]] QList<FaceObservation> detectNearFaces(const QImage& image);
// Faces in the range from the given model; none for nullptr.
[[nodiscard]] QList<FaceObservation> detectFaces(const QImage& image, const BlazeFaceModel* model,
                                                 BlazeFaceModel::Range range = BlazeFaceModel::Range::nearAndFar);
// Every face however the photo is turned, in the photo's own coordinates. The networks know faces
// held about upright: when the upright pass finds none, or one whose eyes are far from level, the
// photo is looked at again turned 45° at a time, and the faces found there are mapped back. A face
// found more than once is kept once, as seen held most nearly level.
[[nodiscard]] QList<FaceObservation> detectFacesAnyWayUp(const QImage& image);
// How far the line from the right eye to the left leans from the image's horizontal, in degrees
// counter-clockwise as the photo shows it, -180 to 180; none without keypoints, and none for a profile,
// whose eye points nearly meet and say nothing of the tilt.
[[nodiscard]] std::optional<double> eyeLineLean(const FaceObservation& face, QSizeF imageSize);
// The head's turn from its keypoints: the eyes draw together as the head turns (their spacing falls
// with the cosine of the turn) and the nose tip moves to the side the face looks to.
[[nodiscard]] double yaw(const FaceKeypoints& keypoints, const QRectF& boundingBox);

} // namespace FaceDetector

} // namespace calipra

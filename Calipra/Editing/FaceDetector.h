#pragma once

#include "Calipra/Editing/FaceObservation.h"

#include <QImage>
#include <QList>

namespace calipra {

class LandmarkPredictor;

// Finds faces with dlib's HOG detector. The search runs on a grey copy whose longer side is at most
// 1024 px, whatever the input's size; smaller images are enlarged towards that, at most twice, so in a
// photo of 512 px faces from about 40 px on are found. Every function is safe to call from any thread.
namespace FaceDetector {

// Faces with boxes and a coarse yaw from the detector's view filters; no landmarks.
[[nodiscard]] QList<FaceObservation> detectFaceRectangles(const QImage& image);
// Faces with eye landmarks and a yaw from the landmarks, using the shared landmark model; when it
// cannot be loaded the faces come without landmarks.
[[nodiscard]] QList<FaceObservation> detectFaceLandmarks(const QImage& image);
// Faces with landmarks from the given model, or without them for nullptr.
[[nodiscard]] QList<FaceObservation> detectFaces(const QImage& image, const LandmarkPredictor* predictor);

} // namespace FaceDetector

} // namespace calipra

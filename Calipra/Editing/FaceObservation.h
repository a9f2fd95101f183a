#pragma once

#include "Calipra/Editing/FaceKeypoints.h"

#include <QRectF>

#include <optional>

namespace calipra {

// One detected face. The bounding box is normalised to the image (0–1 on both axes) with the origin
// at the image's bottom-left corner, y upwards: boundingBox.y() is the height of the box's lower edge.
// The box runs from the chin to the brows and may reach past the image's edges.
struct FaceObservation {
    QRectF boundingBox;
    std::optional<FaceKeypoints> keypoints;
    // Head rotation about the vertical axis in radians; positive when the face looks towards the image's right.
    std::optional<double> yaw;
    // The detector's confidence, 0–1.
    double confidence = 1.0;

    friend bool operator==(const FaceObservation&, const FaceObservation&) = default;
};

} // namespace calipra

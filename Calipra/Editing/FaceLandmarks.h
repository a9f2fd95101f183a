#pragma once

#include <QList>
#include <QPointF>

#include <optional>

namespace calipra {

// The eye outlines of one face. Points are normalised to the face's bounding box (0–1 across it)
// with the origin at the box's bottom-left corner, y upwards. A region can be missing or empty.
struct FaceLandmarks {
    // The subject's left eye: on the image's right in a frontal photo.
    std::optional<QList<QPointF>> leftEye;
    std::optional<QList<QPointF>> rightEye;

    friend bool operator==(const FaceLandmarks&, const FaceLandmarks&) = default;
};

} // namespace calipra

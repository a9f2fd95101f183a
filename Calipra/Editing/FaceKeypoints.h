#pragma once

#include <QPointF>

namespace calipra {

// Six points of one face, normalised to the image (0–1 on both axes) with the origin at the image's
// bottom-left corner, y upwards. "Right" and "left" are the subject's: on a frontal photo the right eye
// is on the image's left. On a profile the hidden eye and ear are guessed close to the visible ones.
struct FaceKeypoints {
    QPointF rightEye;
    QPointF leftEye;
    QPointF noseTip;
    QPointF mouth;
    QPointF rightEar;
    QPointF leftEar;

    friend bool operator==(const FaceKeypoints&, const FaceKeypoints&) = default;
};

} // namespace calipra

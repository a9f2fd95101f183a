#pragma once

#include "Calipra/Editing/FaceObservation.h"

#include <QImage>

namespace calipra::SmileMeasure {

// The share of the mouth region, around the face's mouth point, that shows teeth between the lips:
// pixels much whiter than the face around them and nearly colourless. Near 0 for a face at rest,
// a fifth or more for a broad smile. 0 for a face without keypoints.
[[nodiscard]] double teethShowing(const QImage& image, const FaceObservation& face);

} // namespace calipra::SmileMeasure

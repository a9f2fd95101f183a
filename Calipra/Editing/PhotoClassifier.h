#pragma once

#include "Calipra/Editing/FaceObservation.h"
#include "Calipra/Editing/PhotoClassification.h"
#include "Calipra/Editing/SlotScores.h"

#include <QImage>
#include <QList>

namespace calipra {

class SlotClassifierModel;

// Says which photographic slots a photo could fill. The trained model decides when it is installed and
// names at least one slot; otherwise the faces in the photo do. Radiograph slots are never proposed.
// Safe to call from any thread.
namespace PhotoClassifier {

// Scores from the shared model, else the face heuristic; empty only for a null image.
[[nodiscard]] SlotScores slotScores(const QImage& image);
// The same with the given model; nullptr means the heuristic alone.
[[nodiscard]] SlotScores slotScores(const QImage& image, const SlotClassifierModel* model);
// The verdict of the largest face: none or a small one means an intraoral photo, a turned head a
// profile, anything else a frontal photo at rest.
[[nodiscard]] PhotoClassification heuristic(const QList<FaceObservation>& faces);

} // namespace PhotoClassifier

} // namespace calipra

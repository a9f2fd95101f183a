#pragma once

#include "Calipra/Editing/SlotScores.h"

#include <QImage>

namespace calipra {

class SlotClassifierModel;

// Says which slots a photo could fill. An X-ray is scored for the radiograph slots alone; for any other
// picture the trained model decides when it is installed and names at least one slot, its scores
// weighed by the odds that the photo's faces and teeth give it of being a clinical photo at all;
// otherwise the faces and teeth decide alone (ColdStartScores), and radiograph slots are never proposed. Safe to call
// from any thread.
namespace PhotoClassifier {

// Scores from the shared model, else from the photo's faces and teeth; empty only for a null image.
[[nodiscard]] SlotScores slotScores(const QImage& image);
// The same with the given model; nullptr means faces and teeth alone.
[[nodiscard]] SlotScores slotScores(const QImage& image, const SlotClassifierModel* model);

} // namespace PhotoClassifier

} // namespace calipra

#pragma once

#include "Calipra/App/SlotClassifier.h"

namespace calipra {

// The application's classifier: the installed slot model, else the photo's faces and teeth.
class PhotoSlotClassifier final : public SlotClassifier {
public:
    [[nodiscard]] SlotScores slotScores(const QImage& image) const override;
};

} // namespace calipra

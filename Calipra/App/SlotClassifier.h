#pragma once

#include "Calipra/App/PhotoClassification.h"

#include <QImage>

namespace calipra {

// Says which slots a photo could fill. The model calls it from worker threads, so an
// implementation must be safe to call concurrently.
class SlotClassifier {
public:
    virtual ~SlotClassifier() = default;

    // Empty when there is no opinion about the photo.
    [[nodiscard]] virtual SlotScores slotScores(const QImage& image) const = 0;
    // The scores with the photo's features where the classifier computes them anyway.
    [[nodiscard]] virtual PhotoClassification classify(const QImage& image) const { return {slotScores(image), {}}; }
};

} // namespace calipra

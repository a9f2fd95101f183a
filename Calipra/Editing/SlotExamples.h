#pragma once

#include "Calipra/Editing/PhotoFeatures.h"
#include "Calipra/Editing/SlotScores.h"

#include <QList>

namespace calipra {

// The photos a practice has filed into slots, as labelled examples of how it takes each view. New
// photos are scored by the examples they look most like, and that verdict is weighed against the
// cold start's as more views have examples.
class SlotExamples {
public:
    struct Example {
        ABOSlot slot;
        PhotoFeatures features;
    };

    // Radiograph slots and photos without features teach nothing and are left out.
    void add(ABOSlot slot, PhotoFeatures features);
    [[nodiscard]] qsizetype size() const { return m_examples.size(); }

    // The share of the nearest examples' votes for each slot, closer examples voting more; adds up to 1.
    // Empty without examples.
    [[nodiscard]] SlotScores nearestScores(const PhotoFeatures& features) const;
    // The cold start's scores with the nearest examples' votes blended in, as far as the cold start
    // sees the photo as a view that has examples (and never wholly: a strong cold-start verdict
    // still counts).
    [[nodiscard]] SlotScores combine(const SlotScores& coldStart, const PhotoFeatures& features) const;

private:
    QList<Example> m_examples;
};

} // namespace calipra

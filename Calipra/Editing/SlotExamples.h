#pragma once

#include "Calipra/Editing/PhotoFeatures.h"
#include "Calipra/Editing/SlotScores.h"

#include <QList>

#include <memory>

namespace calipra {

// The photos a practice has filed into slots, as labelled examples of how it takes each view. A new
// photo is scored by the examples it lies near, in a metric learned from the examples themselves: each
// feature standardised over them, each part of the features weighing alike. That verdict
// is weighed against the cold start's the more, the more photos of each view the practice has filed.
// The practice's habits the cold start cannot know are read from the examples too: whether it files
// its buccal views mirrored. Built on one thread, then safe to score from many; the model is fitted
// on the first score after the examples change.
class SlotExamples {
public:
    struct Example {
        ABOSlot slot;
        PhotoFeatures features;
    };

    // Radiograph slots and photos without features teach nothing and are left out.
    void add(ABOSlot slot, PhotoFeatures features);
    [[nodiscard]] qsizetype size() const { return m_examples.size(); }

    // The examples' verdict, adding up to 1; empty without examples.
    [[nodiscard]] SlotScores nearestScores(const PhotoFeatures& features) const;
    // Whether the practice files a right buccal view with its front teeth on the image's left, as a
    // photo through a mirror shows it.
    [[nodiscard]] bool buccalsMirrored() const;
    // The cold start's scores, read the practice's way round, with the examples' verdict blended in as
    // far as the cold start sees the photo as a view that has examples (and never wholly: a strong
    // cold-start verdict still counts).
    [[nodiscard]] SlotScores combine(const SlotScores& coldStart, const PhotoFeatures& features) const;

private:
    struct Model;
    [[nodiscard]] static Model fitted(const QList<Example>& examples);
    [[nodiscard]] const Model& model() const;

    QList<Example> m_examples;
    struct Cache;
    mutable std::shared_ptr<Cache> m_cache;
};

} // namespace calipra

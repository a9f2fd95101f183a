#pragma once

#include "Calipra/App/SlotClassifier.h"
#include "Calipra/Editing/SlotExamples.h"

#include <memory>

namespace calipra {

// The application's classifier: the installed slot model, else the photo's faces and teeth, weighed
// against the practice's filed photos that the photo looks like.
class PhotoSlotClassifier final : public SlotClassifier {
public:
    explicit PhotoSlotClassifier(std::shared_ptr<const SlotExamples> examples = {});

    [[nodiscard]] SlotScores slotScores(const QImage& image) const override;
    // With the features the examples were compared by, computed with examples or without.
    [[nodiscard]] PhotoClassification classify(const QImage& image) const override;

    // The cold start's scores of a photo with the examples' verdict on its view blended in.
    [[nodiscard]] static SlotScores learned(const SlotScores& coldStart, const PhotoFeatures& features,
                                            const SlotExamples& examples);

private:
    std::shared_ptr<const SlotExamples> m_examples;
};

} // namespace calipra

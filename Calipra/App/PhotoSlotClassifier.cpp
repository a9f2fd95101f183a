#include "Calipra/App/PhotoSlotClassifier.h"

#include "Calipra/Editing/PhotoClassifier.h"
#include "Calipra/Editing/ScoreCalibration.h"

namespace calipra {

PhotoSlotClassifier::PhotoSlotClassifier(std::shared_ptr<const SlotExamples> examples)
    : m_examples(std::move(examples))
{
}

SlotScores PhotoSlotClassifier::slotScores(const QImage& image) const
{
    return m_examples ? classify(image).scores : PhotoClassifier::slotScores(image);
}

PhotoClassification PhotoSlotClassifier::classify(const QImage& image) const
{
    const SlotScores coldStart = PhotoClassifier::slotScores(image);
    PhotoFeatures features = PhotoFeatures::of(image, coldStart);
    SlotScores scores = m_examples ? learned(coldStart, features, *m_examples) : coldStart;
    return {std::move(scores), std::move(features)};
}

SlotScores PhotoSlotClassifier::learned(const SlotScores& coldStart, const PhotoFeatures& features,
                                        const SlotExamples& examples)
{
    // The filed photos teach which photographic view a photo is, not whether it is a clinical photo at
    // all: an X-ray keeps its own verdict, and a picture unlike any clinical photo keeps its low odds.
    double clinical = 0;
    for (auto score = coldStart.cbegin(); score != coldStart.cend(); ++score) {
        if (region(score.key()) == ABORegion::radiograph)
            return coldStart;
        clinical += score.value();
    }
    if (examples.size() == 0 || clinical <= 0)
        return coldStart;
    SlotScores shares = coldStart;
    for (double& share : shares)
        share /= clinical;
    SlotScores blended = examples.combine(shares, features);
    for (double& score : blended)
        score *= clinical;
    return ScoreCalibration::learned()(blended);
}

} // namespace calipra

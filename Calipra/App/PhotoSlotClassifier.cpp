/*
 * Scores the photo by its own content first and, when there are examples, passes those scores and
 * the photo's features to them for the final result.
 */
#include "Calipra/App/PhotoSlotClassifier.h"

#include "Calipra/Editing/PhotoClassifier.h"

namespace calipra {

PhotoSlotClassifier::PhotoSlotClassifier(std::shared_ptr<const SlotExamples> examples)
    : m_examples(std::move(examples))
{
}

SlotScores PhotoSlotClassifier::slotScores(const QImage& image) const
{
    const SlotScores scores = PhotoClassifier::slotScores(image);
    // Without examples the features are never computed. Null is the constructor's default, so it
    // must be tested before size.
    if (!m_examples || m_examples->size() == 0)
        return scores;
    return m_examples->combine(scores, PhotoFeatures::of(image, scores));
}

} // namespace calipra

#include "Calipra/Editing/SlotExamples.h"

#include <QSet>

#include <algorithm>

namespace calipra {

namespace {

constexpr qsizetype nearestCount = 5;
// A vote falls with the fourth power of the distance, so the nearest example outvotes a crowd of
// middling ones; the constant keeps an identical example from taking every vote.
constexpr double closeness = 1e-6;
// For a photo of a view that has examples, the examples decide this much of its scores.
constexpr double fullExampleWeight = 0.8;

} // namespace

void SlotExamples::add(ABOSlot slot, PhotoFeatures features)
{
    if (!features.values.empty() && region(slot) != ABORegion::radiograph)
        m_examples.append({slot, std::move(features)});
}

SlotScores SlotExamples::nearestScores(const PhotoFeatures& features) const
{
    QList<std::pair<double, ABOSlot>> distances;
    for (const Example& example : m_examples)
        distances.append({features.distanceTo(example.features), example.slot});
    const qsizetype count = std::min(nearestCount, distances.size());
    std::partial_sort(distances.begin(), distances.begin() + count, distances.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    SlotScores votes;
    double total = 0;
    for (qsizetype index = 0; index < count; ++index) {
        const double squared = distances[index].first * distances[index].first;
        const double vote = 1.0 / (squared * squared + closeness);
        votes[distances[index].second] += vote;
        total += vote;
    }
    for (double& vote : votes)
        vote /= total;
    return votes;
}

SlotScores SlotExamples::combine(const SlotScores& coldStart, const PhotoFeatures& features) const
{
    if (m_examples.isEmpty() || features.values.empty())
        return coldStart;
    QSet<ABOSlot> views;
    for (const Example& example : m_examples)
        views.insert(example.slot);
    // The examples speak for the views they show: for a photo the cold start takes for a view without
    // examples (an extraoral one, when only intraoral photos are filed) they count for little.
    double covered = 0;
    for (const ABOSlot view : views)
        covered += coldStart.value(view);
    double total = 0;
    for (const double score : coldStart)
        total += score;
    const double weight = fullExampleWeight * (total > 0 ? covered / total : 0.0);
    const SlotScores votes = nearestScores(features);
    SlotScores combined;
    for (const ABOSlot slot : ABOSlots::photoSlots())
        combined[slot] = (1 - weight) * coldStart.value(slot) + weight * votes.value(slot);
    return combined;
}

} // namespace calipra

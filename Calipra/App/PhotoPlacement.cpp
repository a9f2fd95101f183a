#include "Calipra/App/PhotoPlacement.h"

#include <QSet>

#include <algorithm>

namespace calipra::PhotoPlacement {
namespace {

struct Pair {
    qsizetype photo;
    ABOSlot slot;
    double score;
    // How far the score stands above the photo's best score for another free slot.
    double lead;
};

// The photo's pairs with the free slots it is likely enough to belong in.
QList<Pair> photoPairs(qsizetype photo, const SlotScores& scores, const Series& series)
{
    QList<Pair> pairs;
    for (auto score = scores.cbegin(); score != scores.cend(); ++score) {
        if (!series.photo(score.key()) && score.value() >= kPlacingScore)
            pairs.append(Pair{photo, score.key(), score.value(), 0.0});
    }
    for (Pair& pair : pairs) {
        double bestOther = 0.0;
        for (const Pair& other : pairs) {
            if (other.slot != pair.slot)
                bestOther = std::max(bestOther, other.score);
        }
        pair.lead = pair.score - bestOther;
    }
    return pairs;
}

// Highest score first. Between equal scores the photo with the larger lead goes first, since the
// other has a better place to go; only photos alike in both keep their list order.
QList<Pair> freeSlotPairs(const QList<std::optional<SlotScores>>& scores, const Series& series)
{
    QList<Pair> pairs;
    for (qsizetype photo = 0; photo < scores.size(); ++photo) {
        if (scores[photo])
            pairs += photoPairs(photo, *scores[photo], series);
    }
    // Two photos score 0.8 for the same slot and 0.7 and 0.2 for their next best: the leads are
    // 0.1 and 0.6, so the second photo goes first. The sort must be stable, because full ties rely
    // on the pairs having been added in list order.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
        return a.score != b.score ? a.score > b.score : a.lead > b.lead;
    });
    return pairs;
}

} // namespace

PlacementPlan plan(const QStringList& paths, const QList<std::optional<SlotScores>>& scores, const Series& series,
                   bool importSurplus)
{
    PlacementPlan placement;
    for (const std::optional<SlotScores>& photoScores : scores)
        ++(photoScores ? placement.readable : placement.unreadable);
    QSet<qsizetype> takenPhotos;
    QSet<ABOSlot> takenSlots;
    for (const Pair& pair : freeSlotPairs(scores, series)) {
        // A photo that loses its best slot stays in the running for its others. If A scores 0.9
        // and 0.5 and B 0.8 and 0.4 for the same two slots, A takes the first and B the second at
        // 0.4; no minimum score applies.
        if (takenPhotos.contains(pair.photo) || takenSlots.contains(pair.slot))
            continue;
        takenPhotos.insert(pair.photo);
        takenSlots.insert(pair.slot);
        placement.imports.append({paths[pair.photo], pair.slot});
    }
    if (!importSurplus)
        return placement;
    for (qsizetype photo = 0; photo < scores.size(); ++photo) {
        if (scores[photo] && !takenPhotos.contains(photo))
            placement.imports.append({paths[photo], std::nullopt});
    }
    return placement;
}

PlacementCounts file(Series& series, const PlacementPlan& placement, const QList<IntakeResult>& copies)
{
    PlacementCounts counts{0, placement.readable, placement.unreadable, 0, {}};
    for (const IntakeResult& copy : copies) {
        if (!copy.record) {
            // The plan counted this photo as readable, so it moves to another tally and the three
            // still add up to the batch: 5 readable with one failed write become 4 readable and 1
            // unsaved.
            --counts.readable;
            if (copy.writeFailure.isEmpty()) {
                ++counts.unreadable;
            } else {
                ++counts.unsaved;
                // With several failed writes the last reason is the one kept.
                counts.writeFailure = copy.writeFailure;
            }
            continue;
        }
        PhotoRecord photo = *copy.record;
        if (photo.slot && series.photo(*photo.slot)) {
            photo.slot.reset();
            // The automatic crop was made for the slot's ratio, so it is dropped together with the
            // slot.
            photo.crop = CropRect::full();
        }
        counts.placed += photo.slot ? 1 : 0;
        series.assign(photo);
    }
    return counts;
}

} // namespace calipra::PhotoPlacement

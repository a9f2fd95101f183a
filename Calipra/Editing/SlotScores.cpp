/*
 * Finds the top-scoring slot in one pass over the map.
 */
#include "Calipra/Editing/SlotScores.h"

namespace calipra {

std::optional<ABOSlot> bestSlot(const SlotScores& scores)
{
    std::optional<ABOSlot> best;
    for (auto score = scores.cbegin(); score != scores.cend(); ++score) {
        // Strict > leaves a tie with the earlier key.
        if (!best || score.value() > scores.value(*best))
            best = score.key();
    }
    return best;
}

} // namespace calipra

#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

#include <QMap>

#include <optional>

namespace calipra {

// How likely a photo belongs in each slot, 0–1, comparable across photos. Empty: no opinion.
using SlotScores = QMap<ABOSlot, double>;

// The probability from which auto-sort puts a photo into a slot by itself. Scores are probabilities
// (sort-eval fits and reports how far they are from it), so a photo scored this high is more often
// right than wrong; a wrong slot costs the user twice what the Unsorted tray does (finding the photo,
// then moving it, against placing it once), so a photo below it waits in the tray for the user.
inline constexpr double kPlacingScore = 0.5;

// The slot with the highest score (the earlier slot in catalogue order on a tie); none when empty.
[[nodiscard]] std::optional<ABOSlot> bestSlot(const SlotScores& scores);

} // namespace calipra

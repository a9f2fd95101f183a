#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

#include <QMap>

#include <optional>

namespace calipra {

// How likely a photo belongs in each slot, 0–1, comparable across photos. Empty: no opinion.
using SlotScores = QMap<ABOSlot, double>;

// The probability from which auto-sort puts a photo into a slot by itself: on the evaluation, photos
// scored this high were right in nearly every case, and below it about as often wrong as right, so a
// photo waits in the Unsorted tray for the user instead.
inline constexpr double kPlacingScore = 0.5;

// The slot with the highest score (the earlier slot in catalogue order on a tie); none when empty.
[[nodiscard]] std::optional<ABOSlot> bestSlot(const SlotScores& scores);

} // namespace calipra

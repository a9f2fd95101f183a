#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

#include <QMap>

#include <optional>

namespace calipra {

// How likely a photo belongs in each slot, 0–1, comparable across photos. Empty: no opinion.
using SlotScores = QMap<ABOSlot, double>;

// The slot with the highest score (the earlier slot in catalogue order on a tie); none when empty.
[[nodiscard]] std::optional<ABOSlot> bestSlot(const SlotScores& scores);

} // namespace calipra

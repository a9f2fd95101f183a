#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

#include <QMap>

namespace calipra {

// How likely a photo belongs in each slot, 0–1, comparable across photos. Empty: no opinion.
using SlotScores = QMap<ABOSlot, double>;

} // namespace calipra

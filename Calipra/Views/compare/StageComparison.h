#pragma once

#include "CalipraKit/Records/Series.h"
#include "CalipraKit/Slots/ABOSlot.h"

#include <QList>

#include <optional>

// How a patient's series pair up for comparing stages slot by slot.
namespace calipra::StageComparison {

// The photographic slots, in catalogue order, for which at least two of the series hold a photo.
[[nodiscard]] QList<ABOSlot> comparableSlots(const QList<Series>& series);
// The stages, in the order of the series, of the series holding a photo for the slot.
[[nodiscard]] QList<SeriesStage> stagesWithPhoto(const QList<Series>& series, ABOSlot slot);
// The slot's photo in the first series at the stage; none without such a series or photo.
[[nodiscard]] std::optional<PhotoRecord> photoAt(const QList<Series>& series, const SeriesStage& stage, ABOSlot slot);
// The index a step of `step` from `index` lands on among `count` entries, wrapping at both ends.
[[nodiscard]] int steppedIndex(int index, int step, int count);
// The divider position, as a fraction of the width, of a pointer at x: x ÷ width limited to 0…1.
// A width of 1 or less takes x itself, limited the same way.
[[nodiscard]] double dividerFraction(double x, double width);

} // namespace calipra::StageComparison

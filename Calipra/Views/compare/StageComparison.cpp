/*
 * Stateless helpers over a list of series. comparableSlots() builds on stagesWithPhoto(), and
 * photoAt() then finds the picture for a chosen stage and slot.
 */
#include "Calipra/Views/compare/StageComparison.h"

#include <algorithm>

namespace calipra::StageComparison {

QList<ABOSlot> comparableSlots(const QList<Series>& series)
{
    QList<ABOSlot> slots;
    for (const ABOSlot slot : ABOSlots::photoSlots()) {
        // Series are counted, not distinct stages.
        if (stagesWithPhoto(series, slot).size() >= 2)
            slots.append(slot);
    }
    return slots;
}

QList<SeriesStage> stagesWithPhoto(const QList<Series>& series, ABOSlot slot)
{
    QList<SeriesStage> stages;
    for (const Series& each : series) {
        if (each.photo(slot))
            stages.append(each.stage);
    }
    return stages;
}

std::optional<PhotoRecord> photoAt(const QList<Series>& series, const SeriesStage& stage, ABOSlot slot)
{
    const auto found = std::find_if(series.cbegin(), series.cend(),
                                    [&](const Series& each) { return each.stage.rawValue == stage.rawValue; });
    return found != series.cend() ? found->photo(slot) : std::nullopt;
}

int steppedIndex(int index, int step, int count)
{
    // Guards the modulo against zero. With 3 entries, stepping −1 from 0 gives −1, then + 3 makes
    // 2, the last index.
    if (count < 1)
        return index;
    // Large steps wrap too; the sum is brought into range before the final modulo.
    return ((index + step) % count + count) % count;
}

double dividerFraction(double x, double width)
{
    // A pointer dragged past the edge is clamped: 250 of 200 gives 1.25, limited to 1.
    const double raw = width > 1 ? x / width : x;
    return std::clamp(raw, 0.0, 1.0);
}

} // namespace calipra::StageComparison

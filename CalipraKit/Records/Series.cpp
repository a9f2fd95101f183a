/*
 * Edits a series' photo list as photos gain and lose slots, and reports which slots are filled or
 * missing. The answers are worked out from the list on each call, filledSlots feeding both the
 * count and the missing slots, so there is no stored total to keep in step.
 */
#include "CalipraKit/Records/Series.h"

#include <algorithm>

namespace calipra {

void Series::assign(const PhotoRecord& photo)
{
    // A photo without a slot displaces nothing, so unsorted photos can pile up.
    if (photo.slot)
        removePhoto(*photo.slot);
    photos.append(photo);
}

void Series::assignSlot(ABOSlot slot, const QUuid& photoID)
{
    const auto target
        = std::find_if(photos.begin(), photos.end(), [&](const PhotoRecord& p) { return p.id == photoID; });
    // Leaving before the loop means an unknown id clears no slot.
    if (target == photos.end())
        return;
    for (PhotoRecord& other : photos) {
        if (other.slot == slot)
            other.slot.reset();
    }
    // This must follow the loop, which also clears the target when it already holds the slot.
    target->slot = slot;
    target->crop = CropRect::full();
}

void Series::removePhoto(ABOSlot slot)
{
    photos.removeIf([slot](const PhotoRecord& p) { return p.slot == slot; });
}

void Series::removePhoto(const QUuid& photoID)
{
    photos.removeIf([&](const PhotoRecord& p) { return p.id == photoID; });
}

std::optional<PhotoRecord> Series::photo(ABOSlot slot) const
{
    for (const PhotoRecord& p : photos) {
        if (p.slot == slot)
            return p;
    }
    return std::nullopt;
}

QList<PhotoRecord> Series::unassignedPhotos() const
{
    QList<PhotoRecord> unsorted;
    for (const PhotoRecord& p : photos) {
        if (!p.slot)
            unsorted.append(p);
    }
    return unsorted;
}

QList<ABOSlot> Series::filledSlots() const
{
    QList<ABOSlot> filled;
    for (const ABOSlot slot : ABOSlots::allCases()) {
        if (photo(slot))
            filled.append(slot);
    }
    return filled;
}

int Series::filledCount() const
{
    return static_cast<int>(filledSlots().size());
}

QList<ABOSlot> Series::missingSlots() const
{
    const QList<ABOSlot> filled = filledSlots();
    QList<ABOSlot> missing;
    // Completeness depends on photoSlots alone, whereas filledSlots walks allCases.
    for (const ABOSlot slot : ABOSlots::photoSlots()) {
        if (!filled.contains(slot))
            missing.append(slot);
    }
    return missing;
}

bool Series::isComplete() const
{
    return missingSlots().isEmpty();
}

} // namespace calipra

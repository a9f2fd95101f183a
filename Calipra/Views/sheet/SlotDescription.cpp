/*
 * Looks the raw value up again on each read, so name and region cannot lag behind the slot and one
 * signal serves all three properties.
 */
#include "Calipra/Views/sheet/SlotDescription.h"

#include "CalipraKit/Slots/ABOSlot.h"

namespace calipra {

void SlotDescription::setSlot(const QString& slot)
{
    if (slot == m_slot)
        return;
    m_slot = slot;
    Q_EMIT slotChanged();
}

QString SlotDescription::name() const
{
    const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(m_slot);
    return slot ? localizedName(*slot) : QString();
}

QString SlotDescription::region() const
{
    const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(m_slot);
    // Qualified because the member region() hides the free function.
    return slot ? rawValue(calipra::region(*slot)) : QString();
}

} // namespace calipra

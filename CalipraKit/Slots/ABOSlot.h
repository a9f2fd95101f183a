#pragma once

#include "CalipraKit/Slots/ABORegion.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

namespace calipra {

// The twelve slots of a photo series, in catalogue order.
enum class ABOSlot {
    frontalRest,
    frontalSmiling,
    profileRight,
    profileLeft,
    intraoralFrontal,
    intraoralOpenBite,
    buccalRight,
    buccalLeft,
    occlusalUpper,
    occlusalLower,
    panoramic,
    ceph,
};

namespace ABOSlots {
// Every slot in catalogue order.
[[nodiscard]] const QList<ABOSlot>& allCases();
// The ten photographic slots; completeness is measured against these.
[[nodiscard]] const QList<ABOSlot>& photoSlots();
// Exact, case-sensitive match of the stored name.
[[nodiscard]] std::optional<ABOSlot> fromRawValue(const QString& text);
} // namespace ABOSlots

inline size_t qHash(ABOSlot slot, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(slot), seed);
}

[[nodiscard]] QString rawValue(ABOSlot slot);
[[nodiscard]] QString displayName(ABOSlot slot);
// The display name through the application's translations, falling back to the English name.
[[nodiscard]] QString localizedName(ABOSlot slot);
[[nodiscard]] ABORegion region(ABOSlot slot);
[[nodiscard]] double aspectRatio(ABOSlot slot);
[[nodiscard]] int defaultRotationQuarterTurns(ABOSlot slot);
[[nodiscard]] bool defaultFlippedVertically(ABOSlot slot);

} // namespace calipra

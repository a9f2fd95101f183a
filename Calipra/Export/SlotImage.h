#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

#include <QImage>

#include <optional>

namespace calipra {

// A slot and its photo ready for output; none for an empty slot.
struct SlotImage {
    ABOSlot slot;
    std::optional<QImage> image;
};

} // namespace calipra

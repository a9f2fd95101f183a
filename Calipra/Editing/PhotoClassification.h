#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

#include <optional>

namespace calipra {

// The face-geometry verdict on one photo.
struct PhotoClassification {
    std::optional<ABOSlot> slot;
    double confidence = 0.0;

    friend bool operator==(const PhotoClassification&, const PhotoClassification&) = default;
};

} // namespace calipra

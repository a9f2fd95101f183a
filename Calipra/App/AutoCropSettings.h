#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

namespace calipra {

// The preferences the automatic crop of an import reads, copied so that worker threads can use them.
struct AutoCropSettings {
    bool enabled = true;
    double extraoralRatio = 0.75;
    double intraoralRatio = 4.0 / 3.0;

    // The crop aspect (width / height) of the slot: the preference of its region, or the slot's own
    // aspect for radiographs.
    [[nodiscard]] double ratio(ABOSlot slot) const
    {
        switch (region(slot)) {
        case ABORegion::extraoral:
            return extraoralRatio;
        case ABORegion::intraoral:
            return intraoralRatio;
        case ABORegion::radiograph:
            break;
        }
        return aspectRatio(slot);
    }

    bool operator==(const AutoCropSettings&) const = default;
};

} // namespace calipra

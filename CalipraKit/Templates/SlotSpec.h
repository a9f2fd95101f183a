#pragma once

#include "CalipraKit/Slots/ABORegion.h"

#include <QString>

namespace calipra {

// One slot of a photo template; unlike ABOSlot, its identifier is data.
struct SlotSpec {
    QString id;
    QString name;
    ABORegion region = ABORegion::extraoral;
    double aspectRatio = 1.0;

    bool operator==(const SlotSpec&) const = default;
};

} // namespace calipra

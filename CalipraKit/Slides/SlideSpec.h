#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

#include <QString>

namespace calipra {

// One slide of a deck: the slot whose photo it shows and its title line.
struct SlideSpec {
    ABOSlot slot;
    QString title;

    bool operator==(const SlideSpec&) const = default;
};

} // namespace calipra

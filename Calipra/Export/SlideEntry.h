#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

#include <QString>

namespace calipra {

// One slide to draw: the slot whose photo it shows and its title line.
struct SlideEntry {
    ABOSlot slot;
    QString title;
};

} // namespace calipra

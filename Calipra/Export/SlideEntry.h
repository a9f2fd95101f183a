#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

#include <QImage>
#include <QString>

#include <optional>

namespace calipra {

// One slide to draw: the slot, its title line and the photo ready for output, if any.
struct SlideEntry {
    ABOSlot slot;
    QString title;
    std::optional<QImage> image;
};

} // namespace calipra

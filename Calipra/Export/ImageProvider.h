#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

#include <QImage>

#include <functional>
#include <optional>

namespace calipra {

// The photo a renderer draws for a slot, ready for output; none (or an empty image) for an
// empty slot or a photo that could not be read.
using ImageProvider = std::function<std::optional<QImage>(ABOSlot)>;

} // namespace calipra

#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

#include <QPainterPath>
#include <QRectF>

namespace calipra::SlotSilhouette {

// The line drawing that shows what belongs in an empty slot, fitted to the drawing rectangle
// (y grows downwards). It is meant to be stroked, never filled.
[[nodiscard]] QPainterPath path(ABOSlot slot, const QRectF& rect);
// True for the left profile, which is the right profile's drawing flipped horizontally.
[[nodiscard]] bool mirrored(ABOSlot slot);

} // namespace calipra::SlotSilhouette

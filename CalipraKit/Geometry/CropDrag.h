#pragma once

#include "CalipraKit/Records/CropRect.h"

// Moving and resizing a crop rectangle with the mouse. Translations are in the same normalised
// units as the rectangle; each result is computed from the rectangle as it was when the drag
// began, so that a drag never drifts. Starting from a rectangle inside the image whose sides are
// at least minimumSide, every result lies inside the image.
namespace calipra::CropDrag {

// The corners in the order their handles are drawn.
enum class Corner { topLeft, topRight, bottomLeft, bottomRight };

inline constexpr double minimumSide = 0.05;

// The rectangle moved by the translation, stopped at the image edges; its size never changes.
[[nodiscard]] CropRect moved(const CropRect& start, double tx, double ty);
// The corner moved by the translation while the opposite corner stays. Each moving edge is
// stopped at the image edge first and at minimumSide from the opposite edge last, so the
// minimum size wins when the two conflict.
[[nodiscard]] CropRect resized(const CropRect& start, Corner corner, double tx, double ty);

} // namespace calipra::CropDrag

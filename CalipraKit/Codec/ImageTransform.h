#pragma once

#include <QImage>

#include <optional>

namespace calipra::ImageTransform {

// Mirrored first (left-right for flipHorizontally, top-bottom for flipVertically), then turned
// clockwise by quarterTurns, any integer taken modulo 4 (-1 is one turn anticlockwise). Keeps
// the colour space, which Qt's own turning drops. None when the new image cannot be allocated.
[[nodiscard]] std::optional<QImage> mirroredAndTurned(const QImage& image, int quarterTurns, bool flipHorizontally,
                                                      bool flipVertically);

} // namespace calipra::ImageTransform

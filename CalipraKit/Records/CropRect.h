#pragma once

namespace calipra {

// Fractions of the stored image, origin top-left, y downwards; before rotation and mirroring.
struct CropRect {
    double x = 0.0;
    double y = 0.0;
    double width = 1.0;
    double height = 1.0;

    [[nodiscard]] static constexpr CropRect full() { return CropRect{0.0, 0.0, 1.0, 1.0}; }

    bool operator==(const CropRect&) const = default;
};

} // namespace calipra

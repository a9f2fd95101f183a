#pragma once

namespace calipra {

// Fractions of the finished image's width and height, origin top-left, y downwards.
struct AnnotationPoint {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const AnnotationPoint&) const = default;
};

} // namespace calipra

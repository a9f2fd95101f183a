#pragma once

#include <QRgb>

#include <array>
#include <cmath>

// CIE L*a*b* of an sRGB pixel (D65): distances in it follow what the eye sees, so the pale pink of a
// palate and the deep red of a tongue differ by about as much as they look to.
namespace calipra::LabColour {

// L* 0–100, a* and b* about −100–100.
[[nodiscard]] inline std::array<double, 3> of(QRgb pixel)
{
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const double red = linear(qRed(pixel));
    const double green = linear(qGreen(pixel));
    const double blue = linear(qBlue(pixel));
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    const double x = f((0.4124 * red + 0.3576 * green + 0.1805 * blue) / 0.95047);
    const double y = f(0.2126 * red + 0.7152 * green + 0.0722 * blue);
    const double z = f((0.0193 * red + 0.1192 * green + 0.9505 * blue) / 1.08883);
    return {116.0 * y - 16.0, 500.0 * (x - y), 200.0 * (y - z)};
}

} // namespace calipra::LabColour

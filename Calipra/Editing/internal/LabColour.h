#pragma once

#include <QRgb>

#include <algorithm>
#include <array>
#include <cmath>

// CIE L*a*b* of an sRGB pixel (D65): distances in it follow what the eye sees, so the pale pink of a
// palate and the deep red of a tongue differ by about as much as they look to.
namespace calipra::LabColour {

// L* 0–100, a* and b* about −100–100.
[[nodiscard]] inline std::array<double, 3> of(QRgb pixel)
{
    // Every photo's every pixel passes here: the 256 linear values are worked out once.
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> table{};
        for (std::size_t channel = 0; channel < table.size(); ++channel) {
            const double value = double(channel) / 255.0;
            table[channel] = value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        }
        return table;
    }();
    const double red = linear[std::size_t(qRed(pixel))];
    const double green = linear[std::size_t(qGreen(pixel))];
    const double blue = linear[std::size_t(qBlue(pixel))];
    // The cube root of the CIE formula, from a table interpolated linearly: its error (below 1e-4 in
    // L*) is far below what a camera's noise gives.
    static constexpr int steps = 4096;
    static const std::array<double, steps + 2> roots = [] {
        std::array<double, steps + 2> table{};
        for (std::size_t step = 0; step < table.size(); ++step) {
            const double t = double(step) / steps;
            table[step] = t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0;
        }
        return table;
    }();
    const auto f = [](double t) {
        const double position = std::clamp(t, 0.0, 1.0) * steps;
        const auto step = std::size_t(position);
        return roots[step] + (roots[step + 1] - roots[step]) * (position - double(step));
    };
    const double x = f((0.4124 * red + 0.3576 * green + 0.1805 * blue) / 0.95047);
    const double y = f(0.2126 * red + 0.7152 * green + 0.0722 * blue);
    const double z = f((0.0193 * red + 0.1192 * green + 0.9505 * blue) / 1.08883);
    return {116.0 * y - 16.0, 500.0 * (x - y), 200.0 * (y - z)};
}

} // namespace calipra::LabColour

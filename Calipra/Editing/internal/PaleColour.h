#pragma once

#include <QRgb>

#include <algorithm>

// How pale a pixel is: what tells enamel from the red of lips, gums and tongue.
namespace calipra::PaleColour {

// 0 for grey, 1 for a pure colour.
[[nodiscard]] inline double saturation(QRgb pixel)
{
    const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return high > 0 ? double(high - low) / high : 0.0;
}

// Brightness times the lack of colour: high for enamel, low for gums, lips, tongue and shadow.
[[nodiscard]] inline double whiteness(QRgb pixel)
{
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) / 255.0 * (1.0 - saturation(pixel));
}

} // namespace calipra::PaleColour

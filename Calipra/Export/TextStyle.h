#pragma once

#include <Qt>

namespace calipra {

// How one text element of an export looks: the platform UI font at a size in canvas units,
// a grey level from 0 (black) to 1 (white), extra space between letters and the alignment
// inside its rectangle.
struct TextStyle {
    double size = 12;
    bool bold = false;
    double grey = 0;
    double letterSpacing = 0;
    Qt::Alignment alignment = Qt::AlignLeft;

    bool operator==(const TextStyle&) const = default;
};

} // namespace calipra

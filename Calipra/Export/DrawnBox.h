#pragma once

#include <QSizeF>

namespace calipra {

// Where an export draws a photo, in pixels of its output: the photo fits inside the box, or
// fills it with its overflow cut off (the sheet's cells). A photo never needs to be decoded
// larger than drawing it there shows.
struct DrawnBox {
    QSizeF size;
    bool filled = false;
};

} // namespace calipra

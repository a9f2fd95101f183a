/*
 * Reads a stroke's hexadecimal text as an opaque colour.
 */
#include "CalipraKit/Records/AnnotationStroke.h"

namespace calipra {

QColor AnnotationStroke::color() const
{
    QString hex = colorHex.trimmed();
    if (hex.startsWith(u'#'))
        hex.remove(0, 1);
    if (hex.size() == 3)
        hex = QString{hex[0]} + hex[0] + hex[1] + hex[1] + hex[2] + hex[2];
    bool ok = false;
    const uint rgb = hex.toUInt(&ok, 16);
    // The length test refuses text that parses but has too few digits, such as "E031".
    if (!ok || hex.size() != 6)
        return QColor(Qt::black);
    return QColor::fromRgb(rgb);
}

} // namespace calipra

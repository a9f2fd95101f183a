#pragma once

#include "CalipraKit/Records/AnnotationPoint.h"

#include <QColor>
#include <QList>
#include <QString>

namespace calipra {

struct AnnotationStroke {
    QString colorHex;
    // Fraction of the annotated image's width.
    double width = 0.0;
    QList<AnnotationPoint> points;

    // "#E03131", "E03131" and the short "E03" form; anything unreadable draws black.
    [[nodiscard]] QColor color() const;

    bool operator==(const AnnotationStroke&) const = default;
};

} // namespace calipra

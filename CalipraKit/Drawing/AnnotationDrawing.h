#pragma once

#include "CalipraKit/Records/AnnotationStroke.h"

#include <QList>
#include <QPainter>
#include <QPointF>
#include <QSizeF>

#include <optional>

// Freehand strokes over a photo, drawn the same way on a finished image and in a live canvas: points
// are fractions of the annotated image, widths fractions of its width.
namespace calipra::AnnotationDrawing {

// Every stroke of at least two points, in order, over an image of the given size: a polyline at full
// opacity, at least one unit wide, with round caps and joins.
void draw(QPainter& painter, const QList<AnnotationStroke>& strokes, const QSizeF& size);

// A position on the image, in its own units, as an annotation point with each coordinate clamped to
// 0–1; none when the image has no area, so nothing can be drawn on it.
[[nodiscard]] std::optional<AnnotationPoint> normalizedPoint(const QPointF& position, const QSizeF& size);

} // namespace calipra::AnnotationDrawing

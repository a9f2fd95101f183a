/*
 * Turns strokes stored as fractions of an image into painter paths, and positions on the image
 * back into such fractions. Points scale by width and height separately, pen widths by the width
 * alone, so a stroke keeps its place and relative thickness when the image is drawn at another
 * size.
 */
#include "CalipraKit/Drawing/AnnotationDrawing.h"

#include "CalipraKit/Drawing/DrawingCoordinates.h"

#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace calipra::AnnotationDrawing {
namespace {

QPainterPath strokePath(const AnnotationStroke& stroke, const QSizeF& size)
{
    QPainterPath path;
    // The two flips cancel: at height 100, y = 0.25 becomes 75 from the bottom, then 25 from the
    // top.
    for (const AnnotationPoint& point : stroke.points) {
        // The points are stored from the top-left; the drawing works from the bottom-left.
        const QPointF drawn = DrawingCoordinates::toPainter(
            QPointF(point.x * size.width(), (1.0 - point.y) * size.height()), size.height());
        if (path.elementCount() == 0)
            path.moveTo(drawn);
        else
            path.lineTo(drawn);
    }
    return path;
}

// Keeps a NaN out: clamping one would keep it.
double unitFraction(double value)
{
    return value >= 0.0 ? std::min(value, 1.0) : 0.0;
}

} // namespace

void draw(QPainter& painter, const QList<AnnotationStroke>& strokes, const QSizeF& size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const AnnotationStroke& stroke : strokes) {
        if (stroke.points.size() < 2)
            continue;
        // On a 200-wide image a width of 0.004 comes to 0.8 and is raised to 1.
        QPen pen(stroke.color(), std::max(stroke.width * size.width(), 1.0));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(strokePath(stroke, size), pen);
    }
    painter.restore();
}

std::optional<AnnotationPoint> normalizedPoint(const QPointF& position, const QSizeF& size)
{
    // Negated so that a NaN side is refused too.
    if (!(size.width() > 0.0 && size.height() > 0.0))
        return std::nullopt;
    return AnnotationPoint{unitFraction(position.x() / size.width()), unitFraction(position.y() / size.height())};
}

} // namespace calipra::AnnotationDrawing

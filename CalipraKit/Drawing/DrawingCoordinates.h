#pragma once

#include <QPointF>
#include <QRectF>

namespace calipra::DrawingCoordinates {

// Drawing geometry is worked out with the origin at the bottom-left corner, y upwards; QPainter's origin
// is the top-left corner, y downwards. These convert from the first to the second on a canvas of the
// given height, in the canvas's own units.
[[nodiscard]] inline QPointF toPainter(const QPointF& point, qreal canvasHeight)
{
    return {point.x(), canvasHeight - point.y()};
}

[[nodiscard]] inline QRectF toPainter(const QRectF& rect, qreal canvasHeight)
{
    return {rect.x(), canvasHeight - rect.y() - rect.height(), rect.width(), rect.height()};
}

} // namespace calipra::DrawingCoordinates

/*
 * Ties a painter to one page's height so that layouts written with y upwards can be flipped into
 * its top-left space.
 */
#include "Calipra/Export/PageCanvas.h"

#include "CalipraKit/Drawing/DrawingCoordinates.h"

namespace calipra {

PageCanvas::PageCanvas(QPainter& painter, QSizeF pageSize, Surface surface)
    : m_painter(painter)
    , m_pageSize(pageSize)
    , m_surface(surface)
{
    // Painters start without smoothing, so the hints are set here, once for everything drawn
    // through the canvas.
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
}

QPointF PageCanvas::toDevice(QPointF point) const
{
    return DrawingCoordinates::toPainter(point, m_pageSize.height());
}

QRectF PageCanvas::toDevice(const QRectF& rect) const
{
    return DrawingCoordinates::toPainter(rect, m_pageSize.height());
}

} // namespace calipra

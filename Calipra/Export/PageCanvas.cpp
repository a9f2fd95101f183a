#include "Calipra/Export/PageCanvas.h"

namespace calipra {

PageCanvas::PageCanvas(QPainter& painter, QSizeF pageSize, Surface surface)
    : m_painter(painter)
    , m_pageSize(pageSize)
    , m_surface(surface)
{
    m_painter.setRenderHints(
        QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
}

QPointF PageCanvas::toDevice(QPointF point) const
{
    return { point.x(), m_pageSize.height() - point.y() };
}

QRectF PageCanvas::toDevice(const QRectF& rect) const
{
    return { rect.x(), m_pageSize.height() - rect.y() - rect.height(), rect.width(), rect.height() };
}

} // namespace calipra

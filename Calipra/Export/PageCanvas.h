#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace calipra {

// A painter on one export page, addressed the way the layouts are written: origin at the
// bottom-left, y upwards, in canvas units (pixels on bitmaps, points on PDF pages). Every
// export drawing reaches the painter's top-left space through toDevice.
class PageCanvas {
public:
    enum class Surface {
        bitmap, // pixels are final: images are resampled to the size they are drawn at
        vector, // PDF: images keep their own resolution
    };

    PageCanvas(QPainter& painter, QSizeF pageSize, Surface surface);

    [[nodiscard]] QPainter& painter() const { return m_painter; }
    [[nodiscard]] Surface surface() const { return m_surface; }
    [[nodiscard]] double width() const { return m_pageSize.width(); }
    [[nodiscard]] double height() const { return m_pageSize.height(); }

    [[nodiscard]] QPointF toDevice(QPointF point) const;
    [[nodiscard]] QRectF toDevice(const QRectF& rect) const;

private:
    QPainter& m_painter;
    QSizeF m_pageSize;
    Surface m_surface;
};

} // namespace calipra

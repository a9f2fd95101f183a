#include "Calipra/Views/controls/PhotoImageItem.h"

#include "Calipra/Export/FitGeometry.h"

#include <QPainter>

namespace calipra {

PhotoImageItem::PhotoImageItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PhotoImageItem::setImage(const QImage& image)
{
    // Images are shared: the same data means the same picture, without comparing pixels.
    if (image.cacheKey() == m_image.cacheKey())
        return;
    m_image = image;
    Q_EMIT imageChanged();
    update();
}

void PhotoImageItem::paint(QPainter* painter)
{
    const QRectF box(QPointF(0, 0), size());
    if (m_image.isNull() || box.isEmpty())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(FitGeometry::aspectFit(m_image.size(), box), m_image);
}

} // namespace calipra

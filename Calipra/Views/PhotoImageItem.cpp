/*
 * Paints one image into the item's rectangle. Each setter ignores an unchanged value and otherwise
 * stores it, signals and schedules a repaint, in which paint reads the image, fill and radius
 * together.
 */
#include "Calipra/Views/PhotoImageItem.h"

#include "Calipra/Export/FitGeometry.h"

#include <QPainter>
#include <QPainterPath>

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

void PhotoImageItem::setFill(bool fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    Q_EMIT fillChanged();
    update();
}

void PhotoImageItem::setRadius(double radius)
{
    // The comparison is relative, so going from 0 to another radius, or back, counts as a change.
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void PhotoImageItem::paint(QPainter* painter)
{
    const QRectF box(QPointF(0, 0), size());
    if (m_image.isNull() || box.isEmpty())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The clip must be set before drawing: a 200 by 100 image covering a 100 by 100 box is drawn
    // 200 wide, and the clip cuts the overhang.
    if (m_radius > 0) {
        QPainterPath corners;
        corners.addRoundedRect(box, m_radius, m_radius);
        painter->setClipPath(corners);
    } else {
        painter->setClipRect(box);
    }
    const QSizeF imageSize = m_image.size();
    painter->drawImage(
        m_fill ? FitGeometry::aspectFill(imageSize, box) : FitGeometry::aspectFit(imageSize, box), m_image);
}

} // namespace calipra

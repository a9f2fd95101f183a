/*
 * Strokes one slot's outline, looking the raw value up whenever it paints or is asked about
 * mirroring. The setters signal a changed value and request a repaint; paint then takes the path
 * from SlotSilhouette and flips the painter for a mirrored slot.
 */
#include "Calipra/Views/sheet/SlotSilhouetteItem.h"

#include "Calipra/Views/sheet/SlotSilhouette.h"

#include <QPainter>

namespace calipra {

SlotSilhouetteItem::SlotSilhouetteItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void SlotSilhouetteItem::setSlot(const QString& slot)
{
    if (slot == m_slot)
        return;
    m_slot = slot;
    Q_EMIT slotChanged();
    update();
}

void SlotSilhouetteItem::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void SlotSilhouetteItem::setLineWidth(double lineWidth)
{
    if (qFuzzyCompare(lineWidth, m_lineWidth))
        return;
    m_lineWidth = lineWidth;
    Q_EMIT lineWidthChanged();
    update();
}

bool SlotSilhouetteItem::isMirrored() const
{
    const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(m_slot);
    return slot && SlotSilhouette::mirrored(*slot);
}

void SlotSilhouetteItem::paint(QPainter* painter)
{
    const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(m_slot);
    if (!slot)
        return;
    // Keep the whole stroke inside the item.
    const double inset = m_lineWidth / 2;
    const QRectF area = boundingRect().adjusted(inset, inset, -inset, -inset);
    painter->setRenderHint(QPainter::Antialiasing);
    if (SlotSilhouette::mirrored(*slot)) {
        // The shift has to come before the flip. Together they map x to width minus x, so in an
        // item 100 wide a point at 10 lands at 90; the flip alone would put the drawing left of
        // the item.
        painter->translate(width(), 0);
        painter->scale(-1, 1);
    }
    painter->setPen(QPen(m_color, m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Several outlines are open curves, which a brush would close and fill.
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(SlotSilhouette::path(*slot, area));
}

} // namespace calipra

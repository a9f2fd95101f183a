/*
 * Paints the frame from five appearance fields. Each setter goes through change(), which stores
 * the value, signals and schedules the repaint.
 */
#include "Calipra/Views/controls/RoundedFrame.h"

#include <QPainter>
#include <QPen>

namespace calipra {
namespace {

constexpr double kDashLength = 5.0;

} // namespace

RoundedFrame::RoundedFrame(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// The field is assigned before the signal so that listeners read the new value.
template <typename Value> void RoundedFrame::change(Value& field, const Value& value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT appearanceChanged();
    update();
}

void RoundedFrame::setColor(const QColor& color)
{
    change(m_color, color);
}
void RoundedFrame::setBorderColor(const QColor& color)
{
    change(m_borderColor, color);
}
void RoundedFrame::setBorderWidth(double width)
{
    change(m_borderWidth, width);
}
void RoundedFrame::setRadius(double radius)
{
    change(m_radius, radius);
}
void RoundedFrame::setDashed(bool dashed)
{
    change(m_dashed, dashed);
}

void RoundedFrame::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // The border lies inside the item, as a Rectangle's does.
    const double inset = m_borderWidth / 2;
    const QRectF frame = boundingRect().adjusted(inset, inset, -inset, -inset);
    QPen pen(m_borderColor, m_borderWidth);
    // QPen measures dashes in pen widths, hence the division: at width 2 the pattern is 2.5, drawn
    // 5 long. The width check also avoids dividing by zero.
    if (m_dashed && m_borderWidth > 0)
        pen.setDashPattern({kDashLength / m_borderWidth, kDashLength / m_borderWidth});
    // A pen of width 0 would still draw a hairline, so no pen is used.
    painter->setPen(m_borderWidth > 0 ? pen : QPen(Qt::NoPen));
    painter->setBrush(m_color);
    painter->drawRoundedRect(frame, m_radius, m_radius);
}

} // namespace calipra

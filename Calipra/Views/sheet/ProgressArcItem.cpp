/*
 * Draws a progress ring in two passes, the whole track first and the gradient arc on top. Each
 * setter drops an unchanged value, else stores it, signals and requests a repaint, so paint works
 * from the fields alone. The fraction is stored as given and clamped only for drawing.
 */
#include "Calipra/Views/sheet/ProgressArcItem.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace calipra {

ProgressArcItem::ProgressArcItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ProgressArcItem::setFraction(double fraction)
{
    // The comparison is relative, so against a stored 0 only an exact 0 counts as equal and even a
    // tiny first step gets through.
    if (qFuzzyCompare(fraction, m_fraction))
        return;
    m_fraction = fraction;
    Q_EMIT fractionChanged();
    update();
}

void ProgressArcItem::setLineWidth(double lineWidth)
{
    if (qFuzzyCompare(lineWidth, m_lineWidth))
        return;
    m_lineWidth = lineWidth;
    Q_EMIT lineWidthChanged();
    update();
}

void ProgressArcItem::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void ProgressArcItem::setTrackColor(const QColor& color)
{
    if (color == m_trackColor)
        return;
    m_trackColor = color;
    Q_EMIT trackColorChanged();
    update();
}

void ProgressArcItem::paint(QPainter* painter)
{
    // The stroke is centred on the circle, so the circle is inset by half the line width.
    const double inset = m_lineWidth / 2;
    const QRectF circle = boundingRect().adjusted(inset, inset, -inset, -inset);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(m_trackColor, m_lineWidth));
    painter->drawEllipse(circle);

    const double fraction = std::clamp(m_fraction, 0.0, 1.0);
    // Only the track shows at zero; an empty arc with round caps could still leave a dot at the
    // top.
    if (fraction <= 0)
        return;
    QLinearGradient gradient(circle.topLeft(), circle.bottomLeft());
    gradient.setColorAt(0, m_color.lighter(118));
    gradient.setColorAt(1, m_color);
    painter->setPen(QPen(QBrush(gradient), m_lineWidth, Qt::SolidLine, Qt::RoundCap));
    // QPainter angles are in sixteenths of a degree, counter-clockwise from three o'clock.
    constexpr int kTwelveOClock = 90 * 16;
    // A negative span runs clockwise: a fraction of 0.25 gives -1440, a quarter turn that ends at
    // three o'clock.
    const int span = -static_cast<int>(std::lround(fraction * 360 * 16));
    painter->drawArc(circle, kTwelveOClock, span);
}

} // namespace calipra

#pragma once

#include <QColor>
#include <QQuickPaintedItem>

namespace calipra {

// The circle of a progress ring: a full track and, over it, the arc from twelve o'clock
// clockwise to the fraction, with round caps in a gradient of the colour.
class ProgressArcItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProgressArc)

    Q_PROPERTY(double fraction READ fraction WRITE setFraction NOTIFY fractionChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY trackColorChanged)

public:
    explicit ProgressArcItem(QQuickItem* parent = nullptr);

    [[nodiscard]] double fraction() const { return m_fraction; }
    void setFraction(double fraction);
    [[nodiscard]] double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double lineWidth);
    [[nodiscard]] const QColor& color() const { return m_color; }
    void setColor(const QColor& color);
    [[nodiscard]] const QColor& trackColor() const { return m_trackColor; }
    void setTrackColor(const QColor& color);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void fractionChanged();
    void lineWidthChanged();
    void colorChanged();
    void trackColorChanged();

private:
    double m_fraction = 0;
    double m_lineWidth = 2;
    QColor m_color = Qt::black;
    QColor m_trackColor = Qt::lightGray;
};

} // namespace calipra

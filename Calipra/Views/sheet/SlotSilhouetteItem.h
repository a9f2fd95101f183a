#pragma once

#include <QColor>
#include <QQuickPaintedItem>

namespace calipra {

// Strokes the silhouette of one slot over the item's whole area.
class SlotSilhouetteItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(SlotSilhouette)

    // The slot's raw value, for example "profileLeft"; an unknown value draws nothing.
    Q_PROPERTY(QString slot READ slot WRITE setSlot NOTIFY slotChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)
    Q_PROPERTY(bool mirrored READ isMirrored NOTIFY slotChanged)

public:
    explicit SlotSilhouetteItem(QQuickItem* parent = nullptr);

    [[nodiscard]] const QString& slot() const { return m_slot; }
    void setSlot(const QString& slot);
    [[nodiscard]] const QColor& color() const { return m_color; }
    void setColor(const QColor& color);
    [[nodiscard]] double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double lineWidth);
    [[nodiscard]] bool isMirrored() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void slotChanged();
    void colorChanged();
    void lineWidthChanged();

private:
    QString m_slot;
    QColor m_color = Qt::gray;
    double m_lineWidth = 1.5;
};

} // namespace calipra

#pragma once

#include "CalipraKit/Records/AnnotationStroke.h"

#include <QQuickPaintedItem>
#include <QVariantList>

namespace calipra {

// Freehand strokes over a photo shown at this item's size, and the drawing of new ones with the
// mouse while drawing is on. The item holds the strokes being edited; each stroke finished, undone
// or cleared is reported with strokesEdited so the view can store the whole list.
class AnnotationCanvasItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(AnnotationCanvas)

    // Stroke maps of `colorHex`, `width` and `points` (maps of `x` and `y`), as a photo's
    // `annotations`; a list that does not read is ignored.
    Q_PROPERTY(QVariantList strokes READ qmlStrokes WRITE setQmlStrokes NOTIFY strokesChanged)
    Q_PROPERTY(int strokeCount READ strokeCount NOTIFY strokesChanged)
    // Colour and width (a fraction of the photo's width) of the next stroke.
    Q_PROPERTY(QString colorHex READ colorHex WRITE setColorHex NOTIFY colorHexChanged)
    Q_PROPERTY(double widthFrac READ widthFrac WRITE setWidthFrac NOTIFY widthFracChanged)
    // Whether mouse drags draw; off, the item takes no mouse input.
    Q_PROPERTY(bool drawingEnabled READ drawingEnabled WRITE setDrawingEnabled NOTIFY drawingEnabledChanged)
    // The points of the stroke being drawn.
    Q_PROPERTY(int currentPointCount READ currentPointCount NOTIFY currentChanged)

public:
    explicit AnnotationCanvasItem(QQuickItem* parent = nullptr);

    [[nodiscard]] const QList<AnnotationStroke>& strokeList() const { return m_strokes; }
    void setStrokeList(const QList<AnnotationStroke>& strokes);
    [[nodiscard]] int strokeCount() const { return static_cast<int>(m_strokes.size()); }
    [[nodiscard]] const QString& colorHex() const { return m_colorHex; }
    void setColorHex(const QString& colorHex);
    [[nodiscard]] double widthFrac() const { return m_widthFrac; }
    void setWidthFrac(double widthFrac);
    [[nodiscard]] bool drawingEnabled() const { return m_drawingEnabled; }
    void setDrawingEnabled(bool enabled);
    [[nodiscard]] const QList<AnnotationPoint>& current() const { return m_current; }
    [[nodiscard]] int currentPointCount() const { return static_cast<int>(m_current.size()); }

    // The drag of the stroke being drawn, in this item's coordinates: every position adds a point;
    // the end keeps the stroke when it has more than one point and starts the next one afresh.
    void addPoint(const QPointF& position);
    void endStroke();

    // Removes the last stroke; removes every stroke.
    Q_INVOKABLE void undo();
    Q_INVOKABLE void clear();

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void strokesChanged();
    // The user finished, undid or cleared a stroke.
    void strokesEdited();
    void colorHexChanged();
    void widthFracChanged();
    void drawingEnabledChanged();
    void currentChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    [[nodiscard]] QVariantList qmlStrokes() const;
    void setQmlStrokes(const QVariantList& strokes);
    void editStrokes(const QList<AnnotationStroke>& strokes);
    void setCurrent(const QList<AnnotationPoint>& points);

    QList<AnnotationStroke> m_strokes;
    QList<AnnotationPoint> m_current;
    QString m_colorHex = QStringLiteral("#E03131");
    double m_widthFrac = 0.006;
    bool m_drawingEnabled = false;
};

} // namespace calipra

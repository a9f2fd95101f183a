/*
 * Lets the user draw freehand strokes over a photo and paints them. A press starts the current
 * stroke, moves add points to it, and the release turns it into a finished stroke. Points are
 * stored relative to the item's size and scaled again in paint(), so the drawing follows a resize.
 * Changes to the finished strokes pass through setStrokeList() and changes to the current one
 * through setCurrent(); both notify and repaint only when something differs.
 */
#include "Calipra/Views/viewer/AnnotationCanvasItem.h"

#include "Calipra/App/PhotoVariants.h"
#include "Calipra/App/RecordVariants.h"
#include "CalipraKit/Drawing/AnnotationDrawing.h"

#include <QMouseEvent>
#include <QPainter>

namespace calipra {

AnnotationCanvasItem::AnnotationCanvasItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AnnotationCanvasItem::setStrokeList(const QList<AnnotationStroke>& strokes)
{
    // Assigning an equal list emits nothing, which keeps a two-way binding from going round in
    // circles.
    if (strokes == m_strokes)
        return;
    m_strokes = strokes;
    Q_EMIT strokesChanged();
    update();
}

QVariantList AnnotationCanvasItem::qmlStrokes() const
{
    return RecordVariants::strokes(m_strokes);
}

void AnnotationCanvasItem::setQmlStrokes(const QVariantList& strokes)
{
    // A list that can't be parsed leaves the present strokes untouched.
    if (const std::optional<QList<AnnotationStroke>> parsed = PhotoVariants::strokes(strokes))
        setStrokeList(*parsed);
}

// Affects the stroke being drawn and later ones; finished strokes carry their own colour and
// width.
void AnnotationCanvasItem::setColorHex(const QString& colorHex)
{
    if (colorHex == m_colorHex)
        return;
    m_colorHex = colorHex;
    Q_EMIT colorHexChanged();
}

void AnnotationCanvasItem::setWidthFrac(double widthFrac)
{
    if (qFuzzyCompare(widthFrac, m_widthFrac))
        return;
    m_widthFrac = widthFrac;
    Q_EMIT widthFracChanged();
}

void AnnotationCanvasItem::setDrawingEnabled(bool enabled)
{
    if (enabled == m_drawingEnabled)
        return;
    m_drawingEnabled = enabled;
    // With no button accepted, presses pass through to the items below.
    setAcceptedMouseButtons(enabled ? Qt::LeftButton : Qt::NoButton);
    // Switching off in the middle of a drag drops the unfinished stroke.
    if (!enabled)
        setCurrent({});
    Q_EMIT drawingEnabledChanged();
}

void AnnotationCanvasItem::addPoint(const QPointF& position)
{
    // Without a photo to draw on there is no size to measure the point by.
    const std::optional<AnnotationPoint> point = AnnotationDrawing::normalizedPoint(position, size());
    if (!point)
        return;
    // Works on a copy, because setCurrent() compares the new points with the old ones to decide
    // whether to notify.
    QList<AnnotationPoint> points = m_current;
    points.append(*point);
    setCurrent(points);
}

void AnnotationCanvasItem::endStroke()
{
    // A stroke needs two points, so a plain click leaves no mark.
    if (m_current.size() > 1) {
        QList<AnnotationStroke> strokes = m_strokes;
        strokes.append(AnnotationStroke{m_colorHex, m_widthFrac, m_current});
        editStrokes(strokes);
    }
    // Comes last, since the finished stroke is built from m_current.
    setCurrent({});
}

void AnnotationCanvasItem::undo()
{
    if (!m_strokes.isEmpty())
        editStrokes(m_strokes.first(m_strokes.size() - 1));
}

void AnnotationCanvasItem::clear()
{
    if (!m_strokes.isEmpty())
        editStrokes({});
}

// Drawing, undo and clear come through here. strokesEdited() tells such edits from a list assigned
// from outside, which emits strokesChanged() alone, and it follows once the new list is in place.
void AnnotationCanvasItem::editStrokes(const QList<AnnotationStroke>& strokes)
{
    setStrokeList(strokes);
    Q_EMIT strokesEdited();
}

void AnnotationCanvasItem::setCurrent(const QList<AnnotationPoint>& points)
{
    if (points == m_current)
        return;
    m_current = points;
    Q_EMIT currentChanged();
    update();
}

void AnnotationCanvasItem::paint(QPainter* painter)
{
    AnnotationDrawing::draw(*painter, m_strokes, size());
    // The unfinished stroke is drawn last and so lies on top, in the colour and width it will
    // keep.
    AnnotationDrawing::draw(*painter, {AnnotationStroke{m_colorHex, m_widthFrac, m_current}}, size());
}

void AnnotationCanvasItem::mousePressEvent(QMouseEvent* event)
{
    // Starts afresh, so leftover points can't be joined to the new stroke.
    setCurrent({});
    addPoint(event->position());
    event->accept();
}

void AnnotationCanvasItem::mouseMoveEvent(QMouseEvent* event)
{
    addPoint(event->position());
    event->accept();
}

void AnnotationCanvasItem::mouseReleaseEvent(QMouseEvent* event)
{
    // The release adds no point of its own, so a click without movement leaves one point only.
    endStroke();
    event->accept();
}

void AnnotationCanvasItem::mouseUngrabEvent()
{
    // A drag taken away by another item (a popup opening) is abandoned, not kept half-drawn.
    setCurrent({});
}

} // namespace calipra

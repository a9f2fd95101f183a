/*
 * Turns drawing requests in page coordinates into painter calls, converting each position through
 * the canvas first. Aspect fit and fill only work out a target rectangle and pass it to the common
 * image step, which may shrink the photo beforehand. Text drawing and text measuring build their
 * font in the same place and use the same wrapping flags, so a measured height matches what is
 * later drawn. Steps that change pen, font or clip save and restore the painter, leaving nothing
 * behind for the next one.
 */
#include "Calipra/Export/PageDrawing.h"

#include "Calipra/Export/FitGeometry.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QtMath>

namespace calipra::PageDrawing {
namespace {

constexpr int kTextFlags = Qt::AlignTop | Qt::TextWordWrap;

// A bitmap page shows an image at the drawn size anyway; scaling it down there first with
// area averaging avoids the aliasing of sampling a large photo directly.
QImage resampledForSurface(const PageCanvas& canvas, const QImage& image, const QRectF& deviceTarget)
{
    // Rounded up so that the copy is never smaller than the area it covers: a target 300.2 wide
    // gets 301 pixels.
    const QSize drawn(qCeil(deviceTarget.width()), qCeil(deviceTarget.height()));
    if (canvas.surface() != PageCanvas::Surface::bitmap || drawn.isEmpty()
        || (image.width() <= drawn.width() && image.height() <= drawn.height()))
        return image;
    // The aspect ratio can be ignored because the caller stretches the copy into the target
    // rectangle anyway, exactly as it would the original.
    return image.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QColor grey(double level)
{
    return QColor::fromRgbF(static_cast<float>(level), static_cast<float>(level), static_cast<float>(level));
}

QFont uiFont(const TextStyle& style)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Pixel sizes are whole numbers, so a style size of 10.4 is set as 10. One font pixel is one
    // painter unit, hence one point on a PDF page.
    font.setPixelSize(qRound(style.size));
    font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
    if (style.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    return font;
}

const QImage* drawable(const std::optional<QImage>& image)
{
    // The pointer leads into the caller's optional and is valid only while that lives, so keep the
    // optional in a named variable, not a temporary.
    return image && !image->isNull() ? &*image : nullptr;
}

void fill(PageCanvas& canvas, const QRectF& rect, const QColor& color)
{
    canvas.painter().fillRect(canvas.toDevice(rect), color);
}

void strokeRect(PageCanvas& canvas, const QRectF& rect, const QColor& color, double lineWidth)
{
    QPainter& painter = canvas.painter();
    painter.save();
    painter.setPen(QPen(color, lineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(canvas.toDevice(rect));
    painter.restore();
}

void drawLine(PageCanvas& canvas, QPointF from, QPointF to, const QColor& color, double lineWidth)
{
    QPainter& painter = canvas.painter();
    painter.save();
    painter.setPen(QPen(color, lineWidth));
    painter.drawLine(canvas.toDevice(from), canvas.toDevice(to));
    painter.restore();
}

void drawImage(PageCanvas& canvas, const QImage& image, const QRectF& target, const std::optional<QRectF>& clip)
{
    QPainter& painter = canvas.painter();
    const QRectF deviceTarget = canvas.toDevice(target);
    painter.save();
    // Intersecting keeps a clip the caller has already set; the restore below brings that one
    // back.
    if (clip)
        painter.setClipRect(canvas.toDevice(*clip), Qt::IntersectClip);
    painter.drawImage(deviceTarget, resampledForSurface(canvas, image, deviceTarget));
    painter.restore();
}

void drawAspectFit(PageCanvas& canvas, const QImage& image, const QRectF& box)
{
    drawImage(canvas, image, FitGeometry::aspectFit(image.size(), box));
}

void drawAspectFill(PageCanvas& canvas, const QImage& image, const QRectF& cell)
{
    drawImage(canvas, image, FitGeometry::aspectFill(image.size(), cell), cell);
}

void drawText(PageCanvas& canvas, QPointF lowerLeft, const QString& text, const TextStyle& style)
{
    QPainter& painter = canvas.painter();
    painter.save();
    painter.setFont(uiFont(style));
    painter.setPen(grey(style.grey));
    const QPointF lineBottom = canvas.toDevice(lowerLeft);
    // The painter places text by its baseline, while the point given is the bottom of the line
    // box, so the text is raised by the descent: with a descent of 7, the baseline lies 7 units
    // above the point. Measuring needs the painter's own device and the font set above.
    const double descent = QFontMetricsF(painter.font(), painter.device()).descent();
    painter.drawText(QPointF(lineBottom.x(), lineBottom.y() - descent), text);
    painter.restore();
}

void drawText(PageCanvas& canvas, const QRectF& rect, const QString& text, const TextStyle& style)
{
    QPainter& painter = canvas.painter();
    const QRectF deviceRect = canvas.toDevice(rect);
    painter.save();
    painter.setClipRect(deviceRect, Qt::IntersectClip);
    painter.setFont(uiFont(style));
    painter.setPen(grey(style.grey));
    painter.drawText(deviceRect, kTextFlags | static_cast<int>(style.alignment), text);
    painter.restore();
}

double wrappedHeight(const PageCanvas& canvas, const QString& text, const TextStyle& style, double width)
{
    const QFontMetricsF metrics(uiFont(style), canvas.painter().device());
    // The rectangle is far taller than any expected text, so only the width limits the layout.
    // Horizontal alignment is left out because it does not change the height.
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), kTextFlags, text).height();
}

double lineHeight(const PageCanvas& canvas, const TextStyle& style)
{
    return QFontMetricsF(uiFont(style), canvas.painter().device()).lineSpacing();
}

} // namespace calipra::PageDrawing

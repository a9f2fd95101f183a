#pragma once

#include "Calipra/Export/PageCanvas.h"
#include "Calipra/Export/TextStyle.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <optional>

// The drawing steps the export layouts are made of, in page coordinates (bottom-left origin).
namespace calipra::PageDrawing {

[[nodiscard]] QColor grey(double level);
// The platform UI font at the style's size in canvas units, bold or regular, letter-spaced.
[[nodiscard]] QFont uiFont(const TextStyle& style);
// The image when it can be drawn: present and not empty.
[[nodiscard]] const QImage* drawable(const std::optional<QImage>& image);

void fill(PageCanvas& canvas, const QRectF& rect, const QColor& color);
void strokeRect(PageCanvas& canvas, const QRectF& rect, const QColor& color, double lineWidth = 1);
void drawLine(PageCanvas& canvas, QPointF from, QPointF to, const QColor& color, double lineWidth = 1);
// The whole image scaled into target; with a clip only what lies inside the clip shows.
void drawImage(PageCanvas& canvas, const QImage& image, const QRectF& target,
               const std::optional<QRectF>& clip = std::nullopt);
// The whole image inside the box, centred on the free axis; nothing behind it.
void drawAspectFit(PageCanvas& canvas, const QImage& image, const QRectF& box);
// The image covering the whole cell, cut at the cell's edges.
void drawAspectFill(PageCanvas& canvas, const QImage& image, const QRectF& cell);
// One line of text whose line box has its lower-left corner at the point.
void drawText(PageCanvas& canvas, QPointF lowerLeft, const QString& text, const TextStyle& style);
// Text set from the top of the rectangle, wrapped at its width, cut off at its edges.
void drawText(PageCanvas& canvas, const QRectF& rect, const QString& text, const TextStyle& style);
// The height text takes when wrapped at the given width.
[[nodiscard]] double wrappedHeight(const PageCanvas& canvas, const QString& text, const TextStyle& style, double width);
// The distance from one line of the style to the next.
[[nodiscard]] double lineHeight(const PageCanvas& canvas, const TextStyle& style);

} // namespace calipra::PageDrawing

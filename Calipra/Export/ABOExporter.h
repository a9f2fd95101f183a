#pragma once

#include "Calipra/Export/ImageProvider.h"
#include "Calipra/Export/PageDrawing.h"

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

#include <optional>

// The ABO case record: a titled page with the eight clinical photos of the series in three
// centred rows, each with its slot name underneath.
namespace calipra::ABOExporter {

using PageDrawing::drawAspectFit;
using PageDrawing::drawText;

// The slots of the record, row by row from the top, left to right.
[[nodiscard]] const QList<QList<ABOSlot>>& layout();

// The size of every photo box on a canvas of the given size; photos never need more pixels.
[[nodiscard]] QSizeF photoBoxSize(QSizeF canvasSize);

// Renders the record onto an RGBA bitmap of the canvas size. The provider is asked once per
// slot of the layout, in layout order. None only when no bitmap of that size can be made.
[[nodiscard]] std::optional<QImage> render(const QString& title, const ImageProvider& provider, QSizeF canvasSize);

// Renders the record and writes it as a JPEG, encoding each band of the page as soon as it is
// drawn; false when it cannot be rendered or encoded. Throws FileSystemError when the file cannot be
// written.
[[nodiscard]] bool exportJPEG(const QString& title, const ImageProvider& provider, QSizeF canvasSize,
                              const QString& path);

} // namespace calipra::ABOExporter

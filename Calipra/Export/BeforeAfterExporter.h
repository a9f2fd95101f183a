#pragma once

#include "Calipra/Export/BeforeAfterContent.h"
#include "Calipra/Export/DrawnBox.h"

#include <QSizeF>
#include <QString>

// The before/after comparison: the photos of two stages side by side, one row per photo slot
// that either stage has, as many pages as the rows need.
namespace calipra::BeforeAfterExporter {

// The size of each photo cell on a page of the given size.
[[nodiscard]] QSizeF cellSize(QSizeF pageSize);

// The box each photo fits on a page of the given size, in pixels: the page's units are already
// the pixels of A4 at 300 per inch (as the case record's), so each is one pixel.
[[nodiscard]] DrawnBox photoBox(QSizeF pageSize);

// The rows of a comparison: the photo slots (radiographs never compared) that either stage has a
// photo in, in the series' order.
[[nodiscard]] QList<ABOSlot> comparedSlots(const QList<ABOSlot>& beforeFilled, const QList<ABOSlot>& afterFilled);

// Writes the comparison as a PDF whose pages are the given size in points. False, with no
// file created, when there is no row to compare or the PDF cannot be made. Only the photos of
// the page being drawn are held: they are asked for, several at a time on the export pool, as
// their page starts. Throws FileSystemError when the file cannot be written.
[[nodiscard]] bool exportPDF(const BeforeAfterContent& content, const QString& path, QSizeF pageSize);

} // namespace calipra::BeforeAfterExporter

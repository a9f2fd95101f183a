#pragma once

#include "Calipra/Export/DrawnBox.h"
#include "Calipra/Export/PageCanvas.h"
#include "Calipra/Export/SlotImage.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

// The photo sheet: a titled page with every given slot in a grid of four columns, no labels.
namespace calipra::SheetExporter {

inline constexpr QSizeF kPngSize{1600, 1131};
// The PNG sheet is sized for the screen, not for paper.
inline constexpr int kScreenPixelsPerInch = 72;

// The size of each cell of a sheet with the given number of photos.
[[nodiscard]] QSizeF cellSize(QSizeF pageSize, qsizetype pairCount);

// The box each of that many photos fills, in pixels: the PNG's own, or a PDF page's (of that size
// in points) at the density of photos on PDF pages.
[[nodiscard]] DrawnBox pngPhotoBox(qsizetype pairCount);
[[nodiscard]] DrawnBox pdfPhotoBox(QSizeF pageSize, qsizetype pairCount);

// Draws the sheet onto the page: left to right, top to bottom, in the pairs' order.
void draw(const QList<SlotImage>& pairs, const QString& title, PageCanvas& canvas);

// Both write the file in one step; false when the sheet cannot be drawn, FileSystemError when the
// file cannot be written.
[[nodiscard]] bool exportPNG(const QString& title, const QList<SlotImage>& pairs, const QString& path);
// One page of the given size in points (PaperSizes::sheetPoints).
[[nodiscard]] bool exportPDF(const QString& title, const QList<SlotImage>& pairs, const QString& path, QSizeF pageSize);
// The one-page PDF in memory; empty when it cannot be built.
[[nodiscard]] QByteArray pdfData(const QString& title, const QList<SlotImage>& pairs, QSizeF pageSize);

} // namespace calipra::SheetExporter

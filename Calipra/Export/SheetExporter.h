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

inline constexpr QSizeF kPngSize { 1600, 1131 };
inline constexpr QSizeF kPdfPageSize { 1190, 842 };

// The size of each cell of a sheet with the given number of photos.
[[nodiscard]] QSizeF cellSize(QSizeF pageSize, qsizetype pairCount);

// The box each of that many photos fills, in pixels: the PNG's own, or the PDF page's points at
// the density of photos on PDF pages.
[[nodiscard]] DrawnBox photoBox(bool asPDF, qsizetype pairCount);

// Draws the sheet onto the page: left to right, top to bottom, in the pairs' order.
void draw(const QList<SlotImage>& pairs, const QString& title, PageCanvas& canvas);

[[nodiscard]] bool exportPNG(const QString& title, const QList<SlotImage>& pairs, const QString& path);
[[nodiscard]] bool exportPDF(const QString& title, const QList<SlotImage>& pairs, const QString& path);
// The one-page PDF in memory; empty when it cannot be built.
[[nodiscard]] QByteArray pdfData(const QString& title, const QList<SlotImage>& pairs);

} // namespace calipra::SheetExporter

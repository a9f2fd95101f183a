/*
 * Lays photos out in a four-column grid under a title, for a bitmap or a PDF page. Both outputs go
 * through draw, which takes its measurements from the canvas, and cellSize supplies the same
 * geometry to the photo boxes, so photos prepared for a box match the cell they fill.
 */
#include "Calipra/Export/SheetExporter.h"

#include "Calipra/Export/ExportImageFile.h"
#include "Calipra/Export/PageDrawing.h"
#include "Calipra/Export/PdfDocument.h"

#include <QPainter>

#include <algorithm>

namespace calipra::SheetExporter {
namespace {

constexpr qsizetype kColumns = 4;
constexpr double kGap = 16;
const TextStyle kTitleStyle{.size = 26, .bold = true};
constexpr double kOutlineGrey = 0.8;

qsizetype rowCount(qsizetype pairCount)
{
    // Rounds up: 5 photos give (5 + 3) / 4 = 2 rows. The minimum of 1 keeps cellSize from dividing
    // by zero on an empty sheet.
    return std::max<qsizetype>(1, (pairCount + kColumns - 1) / kColumns);
}

PdfDocument::PageWriter sheetPage(const QString& title, const QList<SlotImage>& pairs)
{
    // Holds references only, so the result must be used while title and pairs are alive; both
    // callers pass it straight to a call that draws before returning.
    return [&title, &pairs](PdfDocument& document) { draw(pairs, title, document.beginPage()); };
}

} // namespace

QSizeF cellSize(QSizeF pageSize, qsizetype pairCount)
{
    const double W = pageSize.width();
    const double H = pageSize.height();
    const double rows = static_cast<double>(rowCount(pairCount));
    // Across, 80 is two side margins of 40 and 48 the three gaps; down, 70 is kept above the grid
    // and 40 below. Five photos on the 1600 by 1131 sheet get cells of 368 by 502.5.
    return {(W - 80 - 48) / kColumns, (H - 40 - 70 - kGap * (rows - 1)) / rows};
}

DrawnBox pngPhotoBox(qsizetype pairCount)
{
    return {cellSize(kPngSize, pairCount), true};
}

DrawnBox pdfPhotoBox(QSizeF pageSize, qsizetype pairCount)
{
    return {cellSize(pageSize, pairCount) * kPhotoPixelsPerPoint, true};
}

void draw(const QList<SlotImage>& pairs, const QString& title, PageCanvas& canvas)
{
    const double H = canvas.height();
    const QSizeF cell = cellSize(QSizeF(canvas.width(), H), pairs.size());
    const double cw = cell.width();
    const double ch = cell.height();
    PageDrawing::drawText(canvas, QPointF(40, H - 50), title, kTitleStyle);
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const double c = static_cast<double>(i % kColumns);
        const double r = static_cast<double>(i / kColumns);
        // Heights count up from the page's bottom, so the rectangle starts at the cell's lower
        // edge and later rows get smaller values. On that five-photo sheet the second row starts
        // at 1131 - 70 - 1005 - 16 = 40.
        const QRectF cellRect(40 + (cw + kGap) * c, (H - 70) - ch * (r + 1) - kGap * r, cw, ch);
        PageDrawing::strokeRect(canvas, cellRect, PageDrawing::grey(kOutlineGrey));
        if (const QImage* photo = PageDrawing::drawable(pairs.at(i).image))
            PageDrawing::drawAspectFill(canvas, *photo, cellRect);
    }
}

bool exportPNG(const QString& title, const QList<SlotImage>& pairs, const QString& path)
{
    std::optional<QImage> bitmap = ExportImageFile::canvas(kPngSize.toSize(), kScreenPixelsPerInch);
    if (!bitmap)
        return false;
    QPainter painter(&*bitmap);
    PageCanvas canvas(painter, kPngSize, PageCanvas::Surface::bitmap);
    draw(pairs, title, canvas);
    painter.end();
    return ExportImageFile::writePNG(*bitmap, path);
}

bool exportPDF(const QString& title, const QList<SlotImage>& pairs, const QString& path, QSizeF pageSize)
{
    return PdfDocument::writeFile(path, pageSize, title, sheetPage(title, pairs));
}

QByteArray pdfData(const QString& title, const QList<SlotImage>& pairs, QSizeF pageSize)
{
    return PdfDocument::bytes(pageSize, title, sheetPage(title, pairs));
}

} // namespace calipra::SheetExporter

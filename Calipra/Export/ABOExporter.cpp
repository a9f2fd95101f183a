/*
 * Lays the fixed slot layout out on one bitmap page and returns that page or writes it as a JPEG.
 * grid() turns the canvas size into measures, drawRow() places one row from them, and draw() works
 * from the title down. render() and exportJPEG() share draw(): the first ignores its progress
 * reports, the second lets the encoder follow the drawing down the page. photoBoxSize() takes the
 * same measures, so it matches the boxes drawn.
 */
#include "Calipra/Export/ABOExporter.h"

#include "Calipra/Export/ExportImageFile.h"
#include "Calipra/Export/PaperSize.h"
#include "CalipraKit/Codec/JpegEncoder.h"
#include "CalipraKit/Files/FileAccess.h"

#include <QPainter>

#include <cmath>
#include <functional>
#include <limits>

namespace calipra::ABOExporter {
namespace {

constexpr double kGap = 40;
constexpr double kLabelBand = 34;
// Every row is measured for three cells, so the two-cell row has cells of the same width.
constexpr int kColumns = 3;

const TextStyle kTitleStyle{.size = 52, .bold = true};
const TextStyle kLabelStyle{.size = 22};
constexpr double kPlaceholderGrey = 0.94;

struct Grid {
    double cellWidth;
    double top;
    double rowHeight;
};

// A 2480 × 3508 canvas gives cells 726.7 wide, a top of 3318 and rows of (3318 - 110 - 80) / 3 =
// 1042.7, so the last row ends 110 above the page's bottom.
Grid grid(QSizeF canvasSize)
{
    const double W = canvasSize.width();
    const double H = canvasSize.height();
    const double n = static_cast<double>(layout().size());
    const double top = H - 190;
    return {(W - 220 - 80) / kColumns, top, (top - 110 - kGap * (n - 1)) / n};
}

void drawRow(PageCanvas& canvas, const Grid& measures, int i, const QList<ABOSlot>& row, const ImageProvider& provider)
{
    const double W = canvas.width();
    const double cw = measures.cellWidth;
    const double rh = measures.rowHeight;
    const double k = static_cast<double>(row.size());
    const double rowBase = measures.top - rh * (i + 1) - kGap * i;
    // Centres the row by its own cell count: on a 2480-wide canvas three cells start at 110, two
    // at 493.3.
    const double startX = (W - (cw * k + kGap * (k - 1))) / 2;
    for (int j = 0; j < row.size(); ++j) {
        const ABOSlot slot = row.at(j);
        const double x = startX + (cw + kGap) * j;
        const QRectF photoBox(x, rowBase + kLabelBand, cw, rh - kLabelBand);
        const std::optional<QImage> image = provider(slot);
        if (const QImage* photo = PageDrawing::drawable(image))
            drawAspectFit(canvas, *photo, photoBox);
        else
            PageDrawing::fill(canvas, photoBox, PageDrawing::grey(kPlaceholderGrey));
        drawText(canvas, QPointF(x, rowBase + 4), localizedName(slot), kLabelStyle);
    }
}

// Draws the record and reports, after the title and after each row, the pixel row above which
// nothing is drawn any more: the top edge of the next row.
void draw(QImage& bitmap, const QString& title, const ImageProvider& provider, QSizeF canvasSize,
          const std::function<void(int row)>& finishedAbove)
{
    QPainter painter(&bitmap);
    PageCanvas canvas(painter, canvasSize, PageCanvas::Surface::bitmap);
    const Grid measures = grid(canvasSize);
    // Layout heights count upwards, pixel rows downwards. Rounding down keeps a pixel row that the
    // next photo row also touches out of the report: 1272.67 becomes 1272.
    const auto reportFinishedAbove
        = [&](double rowTop) { finishedAbove(static_cast<int>(std::floor(canvas.toDevice(QPointF(0, rowTop)).y()))); };
    drawText(canvas, QPointF(110, canvas.height() - 120), title, kTitleStyle);
    reportFinishedAbove(measures.top);
    for (int i = 0; i < layout().size(); ++i) {
        drawRow(canvas, measures, i, layout().at(i), provider);
        reportFinishedAbove(measures.top - (measures.rowHeight + kGap) * (i + 1));
    }
}

// Whole pixels of the canvas; empty, so that no bitmap is made, for sizes no bitmap can have.
QSize pixelSize(QSizeF canvasSize)
{
    constexpr double kLargest = std::numeric_limits<int>::max();
    const double width = std::floor(canvasSize.width());
    const double height = std::floor(canvasSize.height());
    // The range is checked on doubles because converting an out-of-range value to int is
    // undefined; the negated test also turns NaN away.
    if (!(width >= 1 && width <= kLargest && height >= 1 && height <= kLargest))
        return {};
    return {static_cast<int>(width), static_cast<int>(height)};
}

} // namespace

const QList<QList<ABOSlot>>& layout()
{
    // The number of rows sets the row height in grid(), and a row longer than kColumns would run
    // past the side margins.
    static const QList<QList<ABOSlot>> rows{
        {ABOSlot::profileRight, ABOSlot::frontalRest, ABOSlot::frontalSmiling},
        {ABOSlot::buccalRight, ABOSlot::intraoralFrontal, ABOSlot::buccalLeft},
        {ABOSlot::occlusalUpper, ABOSlot::occlusalLower},
    };
    return rows;
}

QSizeF photoBoxSize(QSizeF canvasSize)
{
    const Grid measures = grid(canvasSize);
    return {measures.cellWidth, measures.rowHeight - kLabelBand};
}

std::optional<QImage> render(const QString& title, const ImageProvider& provider, QSizeF canvasSize)
{
    std::optional<QImage> bitmap = ExportImageFile::canvas(pixelSize(canvasSize), PaperSizes::kPixelsPerInch);
    if (!bitmap)
        return std::nullopt;
    draw(*bitmap, title, provider, canvasSize, [](int /*row*/) {});
    return bitmap;
}

bool exportJPEG(const QString& title, const ImageProvider& provider, QSizeF canvasSize, const QString& path)
{
    std::optional<QImage> bitmap = ExportImageFile::canvas(pixelSize(canvasSize), PaperSizes::kPixelsPerInch);
    if (!bitmap)
        return false;
    // The bands above each photo row are encoded while that row's photos may still be decoding.
    ImageCodec::JpegEncoder encoder(*bitmap, ExportImageFile::kJpegQuality);
    // The painter lives inside draw(), so drawing has ended before finish() is called. The last
    // report stops 70 units above the page's bottom, which leaves that strip to finish().
    draw(*bitmap, title, provider, canvasSize, [&encoder](int row) { encoder.encodeRowsAbove(row); });
    const std::optional<QByteArray> bytes = encoder.finish();
    if (!bytes)
        return false;
    FileAccess::writeAtomically(path, *bytes);
    return true;
}

} // namespace calipra::ABOExporter

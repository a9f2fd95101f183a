/*
 * Splits the compared slots into pages and draws each as a header, two column titles and rows of
 * paired photo cells in a PDF. measures() decides the cell size and the rows per page; exportPDF()
 * cuts the slot list by that count and drawPage() places the rows by the same measures. cellSize()
 * and photoBox() report those measures too, so a caller can size photos before anything is drawn.
 */
#include "Calipra/Export/BeforeAfterExporter.h"

#include "Calipra/Export/PageDrawing.h"
#include "Calipra/Export/PdfDocument.h"
#include "Calipra/Export/SlotImages.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace calipra::BeforeAfterExporter {
namespace {

constexpr double kGap = 28;
constexpr double kCellsLeft = 300;
constexpr double kMissingGrey = 0.95;
const TextStyle kHeaderStyle{.size = 44, .bold = true};
const TextStyle kSubtitleStyle{.size = 24};
const TextStyle kColumnTitleStyle{.size = 26, .bold = true};
const TextStyle kSlotNameStyle{.size = 22};

struct Measures {
    double gridTop; // u
    double cellWidth; // v
    int rowsPerPage; // r
    double cellHeight; // D
};

// The width taken off is two margins of 90, the 210-wide slot name column and the gap between the
// cells; 90 + 210 must stay equal to kCellsLeft. A 2480 × 3508 page gives v = 1031, w = 773.25 and
// floor(3188 / 801.25) = 3 rows. The height drops below w only when not even one full row fits and
// r is raised to 1.
Measures measures(QSizeF pageSize)
{
    const double u = pageSize.height() - 230;
    const double v = (pageSize.width() - 180 - 210 - kGap) / 2;
    const double w = 0.75 * v; // the tallest cell is a 4:3 landscape box
    const int r = std::max(1, static_cast<int>(std::floor((u - 90) / (w + kGap))));
    return {u, v, r, std::min((u - 90) / r - kGap, w)};
}

// Draws the logo and returns where the header text starts.
double drawLogo(PageCanvas& canvas, const std::optional<QImage>& logo)
{
    const QImage* bitmap = PageDrawing::drawable(logo);
    if (!bitmap)
        return 90;
    // Scales to a height of 100, at most 300 wide: a 400 × 200 logo becomes 200 wide and the text
    // starts at 318.
    const double logoWidth = std::min(300.0, bitmap->width() * 100.0 / std::max(bitmap->height(), 1));
    PageDrawing::drawImage(canvas, *bitmap, QRectF(90, canvas.height() - 140, logoWidth, 100));
    return 90 + logoWidth + kGap;
}

void drawCell(PageCanvas& canvas, const std::optional<QImage>& image, const QRectF& cell)
{
    if (const QImage* photo = PageDrawing::drawable(image))
        PageDrawing::drawAspectFit(canvas, *photo, cell);
    else
        PageDrawing::fill(canvas, cell, PageDrawing::grey(kMissingGrey));
}

void drawPage(PageCanvas& canvas, const BeforeAfterContent& content, const QList<ABOSlot>& pageSlots, int page,
              int pageCount, const Measures& m)
{
    // Both stages are started before the header is drawn, and the photos are held only until this
    // page's function returns.
    const SlotImages before = SlotImages::start(pageSlots, content.before);
    const SlotImages after = SlotImages::start(pageSlots, content.after);
    const double W = canvas.width();
    const double H = canvas.height();
    PageDrawing::fill(canvas, QRectF(0, 0, W, H), Qt::white);

    const double headerX = drawLogo(canvas, content.logo);
    const QString header = content.clinicName.isEmpty() ? QStringLiteral("Calipra") : content.clinicName;
    PageDrawing::drawText(canvas, QPointF(headerX, H - 92), header, kHeaderStyle);
    // One arg() call with all the strings fills the places in a single pass, so a "%2" inside the
    // patient code stays as it is.
    const QString subtitle = QCoreApplication::translate("BeforeAfterExporter", "Patient %1   \u00b7   page %2/%3")
                                 .arg(content.patientCode, QString::number(page), QString::number(pageCount));
    PageDrawing::drawText(canvas, QPointF(headerX, H - 134), subtitle, kSubtitleStyle);

    const double rightX = kCellsLeft + m.cellWidth + kGap;
    PageDrawing::drawText(canvas, QPointF(kCellsLeft, H - 238),
                          QCoreApplication::translate("BeforeAfterExporter", "BEFORE \u00b7 %1").arg(content.stageA),
                          kColumnTitleStyle);
    PageDrawing::drawText(canvas, QPointF(rightX, H - 238),
                          QCoreApplication::translate("BeforeAfterExporter", "AFTER \u00b7 %1").arg(content.stageB),
                          kColumnTitleStyle);

    const double D = m.cellHeight;
    for (int k = 0; k < pageSlots.size(); ++k) {
        const ABOSlot slot = pageSlots.at(k);
        // Rows go down from 40 below gridTop; with D = 773.25 the first cell's bottom is at
        // 2464.75 on a 3508-high page.
        const double y = (m.gridTop - 40) - D * (k + 1) - kGap * k;
        PageDrawing::drawText(canvas, QPointF(90, y + D / 2 - 10), localizedName(slot), kSlotNameStyle);
        drawCell(canvas, before.image(slot), QRectF(kCellsLeft, y, m.cellWidth, D));
        drawCell(canvas, after.image(slot), QRectF(rightX, y, m.cellWidth, D));
    }
}

} // namespace

QSizeF cellSize(QSizeF pageSize)
{
    const Measures m = measures(pageSize);
    return {m.cellWidth, m.cellHeight};
}

DrawnBox photoBox(QSizeF pageSize)
{
    return {cellSize(pageSize)};
}

QList<ABOSlot> comparedSlots(const QList<ABOSlot>& beforeFilled, const QList<ABOSlot>& afterFilled)
{
    QList<ABOSlot> slots;
    // Walking the series instead of the two arguments gives its order and adds a slot filled at
    // both stages just once.
    for (const ABOSlot slot : ABOSlots::photoSlots()) {
        if (beforeFilled.contains(slot) || afterFilled.contains(slot))
            slots.append(slot);
    }
    return slots;
}

bool exportPDF(const BeforeAfterContent& content, const QString& path, QSizeF pageSize)
{
    const QList<ABOSlot>& slots = content.compared;
    if (slots.isEmpty())
        return false;
    const Measures m = measures(pageSize);
    // Rounds up: 8 slots at 3 per page make 3 pages, and mid() returns the 2 that remain for the
    // last.
    const auto pageCount = static_cast<int>((slots.size() + m.rowsPerPage - 1) / m.rowsPerPage);
    const QString title = QStringLiteral("%1 \u2014 %2 vs %3").arg(content.patientCode, content.stageA, content.stageB);
    return PdfDocument::writeFile(path, pageSize, title, [&](PdfDocument& document) {
        for (int page = 1; page <= pageCount; ++page) {
            const QList<ABOSlot> pageSlots = slots.mid((page - 1) * m.rowsPerPage, m.rowsPerPage);
            drawPage(document.beginPage(), content, pageSlots, page, pageCount, m);
        }
    });
}

} // namespace calipra::BeforeAfterExporter

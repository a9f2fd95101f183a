#include "Calipra/Export/BeforeAfterExporter.h"

#include "Calipra/Export/PageDrawing.h"
#include "Calipra/Export/PdfDocument.h"
#include "Calipra/Export/SlotImages.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace calipra::BeforeAfterExporter {
namespace {

// The page is the export paper, in points; every text is at least 9 points at print size.
constexpr double kMargin = 36;
constexpr double kGap = 8;
constexpr double kLabelColumn = 96;
constexpr double kCellsLeft = kMargin + kLabelColumn;
constexpr double kLogoHeight = 40;
constexpr double kLogoMaxWidth = 120;
// From the top margin down: the header's and the subtitle's baselines, the column titles', and the grid's top.
constexpr double kHeaderBaseline = 18;
constexpr double kSubtitleBaseline = 34;
constexpr double kColumnTitleBaseline = 60;
constexpr double kGridTop = 70;
constexpr double kMissingGrey = 0.95;
const TextStyle kHeaderStyle{.size = 16, .bold = true};
const TextStyle kSubtitleStyle{.size = 10};
const TextStyle kColumnTitleStyle{.size = 10, .bold = true};
const TextStyle kSlotNameStyle{.size = 9};

struct Measures {
    double gridTop;
    double cellWidth;
    int rowsPerPage;
    // The rows share the page's height between them, so that no page ends in an empty band.
    double cellHeight;
};

Measures measures(QSizeF pageSize)
{
    const double top = pageSize.height() - kMargin - kGridTop;
    const double width = (pageSize.width() - kCellsLeft - kMargin - kGap) / 2;
    const double height = top - kMargin + kGap;
    // As many rows as fit a 4:3 landscape cell, each then as tall as the page allows.
    const int rows = std::max(1, static_cast<int>(std::floor(height / (0.75 * width + kGap))));
    return {top, width, rows, height / rows - kGap};
}

// Draws the logo and returns where the header text starts.
double drawLogo(PageCanvas& canvas, const std::optional<QImage>& logo)
{
    const QImage* bitmap = PageDrawing::drawable(logo);
    if (!bitmap)
        return kMargin;
    const double logoWidth = std::min(kLogoMaxWidth, bitmap->width() * kLogoHeight / std::max(bitmap->height(), 1));
    PageDrawing::drawImage(canvas, *bitmap,
                           QRectF(kMargin, canvas.height() - kMargin - kLogoHeight, logoWidth, kLogoHeight));
    return kMargin + logoWidth + kGap;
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
    const SlotImages before = SlotImages::start(pageSlots, content.before);
    const SlotImages after = SlotImages::start(pageSlots, content.after);
    const double W = canvas.width();
    const double top = canvas.height() - kMargin;
    PageDrawing::fill(canvas, QRectF(0, 0, W, canvas.height()), Qt::white);

    const double headerX = drawLogo(canvas, content.logo);
    const QString header = content.clinicName.isEmpty() ? QStringLiteral("Calipra") : content.clinicName;
    PageDrawing::drawText(canvas, QPointF(headerX, top - kHeaderBaseline), header, kHeaderStyle);
    const QString subtitle = QCoreApplication::translate("BeforeAfterExporter", "Patient %1   \u00b7   page %2/%3")
                                 .arg(content.patientCode, QString::number(page), QString::number(pageCount));
    PageDrawing::drawText(canvas, QPointF(headerX, top - kSubtitleBaseline), subtitle, kSubtitleStyle);

    const double rightX = kCellsLeft + m.cellWidth + kGap;
    PageDrawing::drawText(canvas, QPointF(kCellsLeft, top - kColumnTitleBaseline),
                          QCoreApplication::translate("BeforeAfterExporter", "BEFORE \u00b7 %1").arg(content.stageA),
                          kColumnTitleStyle);
    PageDrawing::drawText(canvas, QPointF(rightX, top - kColumnTitleBaseline),
                          QCoreApplication::translate("BeforeAfterExporter", "AFTER \u00b7 %1").arg(content.stageB),
                          kColumnTitleStyle);

    const double D = m.cellHeight;
    for (int k = 0; k < pageSlots.size(); ++k) {
        const ABOSlot slot = pageSlots.at(k);
        const double y = m.gridTop - D * (k + 1) - kGap * k;
        PageDrawing::drawText(canvas, QPointF(kMargin, y + D / 2 - 3), localizedName(slot), kSlotNameStyle);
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
    return {cellSize(pageSize) * kPhotoPixelsPerPoint};
}

QList<ABOSlot> comparedSlots(const QList<ABOSlot>& beforeFilled, const QList<ABOSlot>& afterFilled)
{
    QList<ABOSlot> slots;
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

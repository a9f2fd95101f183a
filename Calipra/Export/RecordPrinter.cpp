/*
 * Puts one image on one page by either of two routes. Ordinary printing paints on the printer
 * itself, while a PDF file target takes only page size, title and path from the printer and is
 * built by PdfDocument. Both fit the image to the full sheet.
 */
#include "Calipra/Export/RecordPrinter.h"

#include "Calipra/Export/PageCanvas.h"
#include "Calipra/Export/PageDrawing.h"
#include "Calipra/Export/PdfDocument.h"

#include <QPageSize>
#include <QPainter>

namespace calipra::RecordPrinter {

void configure(QPrinter& printer, bool landscape, PaperSize paper, const QString& title)
{
    printer.setDocName(title);
    printer.setFullPage(true);
    printer.setPageSize(PaperSizes::pageSize(paper));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

bool print(const QImage& record, QPrinter& printer)
{
    // fullRectPoints has the orientation applied, so landscape A4 gives 842 by 595.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return printToFile(record, printer.pageLayout().fullRectPoints().size(), printer.docName(),
                           printer.outputFileName());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The window is in the printer's device units, not points; canvas and target rectangle share
    // it, so the fit holds at any resolution.
    const QSizeF page = painter.window().size();
    PageCanvas canvas(painter, page, PageCanvas::Surface::vector);
    PageDrawing::drawAspectFit(canvas, record, QRectF(QPointF(0, 0), page));
    return painter.end();
}

bool printToFile(const QImage& record, QSizeF pagePoints, const QString& title, const QString& path)
{
    return PdfDocument::writeFile(path, pagePoints, title, [&record, pagePoints](PdfDocument& document) {
        PageDrawing::drawAspectFit(document.beginPage(), record, QRectF(QPointF(0, 0), pagePoints));
    });
}

} // namespace calipra::RecordPrinter

#include "Calipra/Export/RecordPrinter.h"

#include "Calipra/Export/PageCanvas.h"
#include "Calipra/Export/PageDrawing.h"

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
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QSizeF page = painter.window().size();
    PageCanvas canvas(painter, page, PageCanvas::Surface::vector);
    PageDrawing::drawAspectFit(canvas, record, QRectF(QPointF(0, 0), page));
    return painter.end();
}

} // namespace calipra::RecordPrinter

#include "Calipra/Export/SlideExporter.h"

#include "Calipra/Export/PdfDocument.h"

namespace calipra::SlideExporter {
namespace {

const TextStyle kTitleStyle{.size = 30, .bold = true};

} // namespace

DrawnBox photoBox()
{
    return {kPhotoArea.size() * kPhotoPixelsPerPoint};
}

void drawTitle(PageCanvas& canvas, const QString& title)
{
    PageDrawing::drawText(canvas, QPointF(40, canvas.height() - 55), title, kTitleStyle);
}

bool exportPDF(const QList<SlideEntry>& slides, const QString& path)
{
    // A PDF cannot have zero pages; an empty deck is not written rather than written blank.
    if (slides.isEmpty())
        return false;
    return PdfDocument::writeFile(path, kPageSize, [&slides](PdfDocument& document) {
        for (const SlideEntry& slide : slides) {
            PageCanvas& canvas = document.beginPage();
            PageDrawing::fill(canvas, QRectF(QPointF(0, 0), kPageSize), Qt::white);
            drawTitle(canvas, slide.title);
            if (const QImage* photo = PageDrawing::drawable(slide.image))
                drawAspectFit(canvas, *photo, kPhotoArea);
        }
    });
}

} // namespace calipra::SlideExporter

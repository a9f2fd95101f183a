#include "Calipra/Export/SlideExporter.h"

#include "Calipra/Export/PdfDocument.h"
#include "Calipra/Export/SlotImages.h"

#include <algorithm>
#include <deque>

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

bool exportPDF(const QString& title, const QList<SlideEntry>& slides, const ImageProvider& photos, const QString& path,
               QSizeF pageSize)
{
    // A PDF cannot have zero pages; an empty deck is not written rather than written blank.
    if (slides.isEmpty())
        return false;
    const double scale = std::min(pageSize.width() / kPageSize.width(), pageSize.height() / kPageSize.height());
    const QPointF offset((pageSize.width() - scale * kPageSize.width()) / 2,
                         (pageSize.height() - scale * kPageSize.height()) / 2);
    return PdfDocument::writeFile(path, pageSize, title, [&](PdfDocument& document) {
        // Each worker loads one of the next photos while a slide is drawn, and a photo is let go
        // once its slide is drawn: the deck never holds more than those and the slide's own.
        const qsizetype ahead = std::max(1, SlotImages::loadPool()->maxThreadCount());
        std::deque<SlotImages> loading;
        qsizetype started = 0;
        for (qsizetype i = 0; i < slides.size(); ++i) {
            for (; started < slides.size() && started <= i + ahead; ++started)
                loading.push_back(SlotImages::start({slides.at(started).slot}, photos));
            const SlotImages current = std::move(loading.front());
            loading.pop_front();
            const SlideEntry& slide = slides.at(i);
            QPainter& painter = document.beginPage().painter();
            painter.save();
            painter.translate(offset);
            painter.scale(scale, scale);
            PageCanvas canvas(painter, kPageSize, PageCanvas::Surface::vector);
            PageDrawing::fill(canvas, QRectF(QPointF(0, 0), kPageSize), Qt::white);
            drawTitle(canvas, slide.title);
            const std::optional<QImage> image = current.image(slide.slot);
            if (const QImage* photo = PageDrawing::drawable(image))
                drawAspectFit(canvas, *photo, kPhotoArea);
            painter.restore();
        }
    });
}

} // namespace calipra::SlideExporter

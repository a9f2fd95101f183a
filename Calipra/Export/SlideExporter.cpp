#include "Calipra/Export/SlideExporter.h"

#include "Calipra/Export/PdfDocument.h"
#include "Calipra/Export/SlotImages.h"

#include <optional>
#include <utility>

namespace calipra::SlideExporter {
namespace {

const TextStyle kTitleStyle { .size = 30, .bold = true };

std::optional<SlotImages> startLoading(const QList<SlideEntry>& slides, qsizetype index, const ImageProvider& photos)
{
    if (index >= slides.size())
        return std::nullopt;
    return SlotImages::start({ slides.at(index).slot }, photos);
}

} // namespace

DrawnBox photoBox()
{
    return { kPhotoArea.size() * kPhotoPixelsPerPoint };
}

void drawTitle(PageCanvas& canvas, const QString& title)
{
    PageDrawing::drawText(canvas, QPointF(40, canvas.height() - 55), title, kTitleStyle);
}

bool exportPDF(const QList<SlideEntry>& slides, const ImageProvider& photos, const QString& path)
{
    // A PDF cannot have zero pages; an empty deck is not written rather than written blank.
    if (slides.isEmpty())
        return false;
    return PdfDocument::writeFile(path, kPageSize, [&slides, &photos](PdfDocument& document) {
        // A deck holds only the slide being drawn and the next one's photo, which loads meanwhile.
        std::optional<SlotImages> next = startLoading(slides, 0, photos);
        for (qsizetype i = 0; i < slides.size(); ++i) {
            const SlotImages current = *std::exchange(next, startLoading(slides, i + 1, photos));
            const SlideEntry& slide = slides.at(i);
            PageCanvas& canvas = document.beginPage();
            PageDrawing::fill(canvas, QRectF(QPointF(0, 0), kPageSize), Qt::white);
            drawTitle(canvas, slide.title);
            const std::optional<QImage> image = current.image(slide.slot);
            if (const QImage* photo = PageDrawing::drawable(image))
                drawAspectFit(canvas, *photo, kPhotoArea);
        }
    });
}

} // namespace calipra::SlideExporter

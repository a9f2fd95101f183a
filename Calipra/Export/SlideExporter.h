#pragma once

#include "Calipra/Export/DrawnBox.h"
#include "Calipra/Export/ImageProvider.h"
#include "Calipra/Export/PageDrawing.h"
#include "Calipra/Export/SlideEntry.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The slide deck: a PDF with one 16:9 page per slide, a title line and the photo scaled to fit.
namespace calipra::SlideExporter {

inline constexpr QSizeF kPageSize{1280, 720};
inline constexpr QRectF kPhotoArea{40, 40, 1200, 590};

using PageDrawing::drawAspectFit;

// The box the photo fits, in pixels at the density of photos on PDF pages.
[[nodiscard]] DrawnBox photoBox();

void drawTitle(PageCanvas& canvas, const QString& title);

// Writes one page per entry, in order, with the photo photos gives for its slot, under the
// document title given; false when the PDF cannot be created or there is no slide to write. Each
// page is pageSize in points, the slide drawn as large as it fits and centred on it: the slide's
// own size for the screen, the export paper for handouts. Photos are asked for ahead of their
// slides, on the export pool, and let go once their slide is drawn: photos must be safe to call
// from another thread. Throws FileSystemError when the file cannot be written.
[[nodiscard]] bool exportPDF(const QString& title, const QList<SlideEntry>& slides, const ImageProvider& photos,
                             const QString& path, QSizeF pageSize = kPageSize);

} // namespace calipra::SlideExporter

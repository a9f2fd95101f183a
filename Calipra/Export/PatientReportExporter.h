#pragma once

#include "Calipra/Export/PageDrawing.h"
#include "Calipra/Export/PatientReportContent.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

// The patient report: a cover page with identity, age, notes and branding, then one page per
// stage with that stage's case record.
namespace calipra::PatientReportExporter {

using PageDrawing::drawAspectFit;
using PageDrawing::drawText;

// Writes the report as a PDF whose pages are the given size in points; false when the PDF
// cannot be created. Throws FileSystemError when the file cannot be written.
[[nodiscard]] bool exportPDF(const PatientReportContent& content, const QString& path, QSizeF pageSize);

// Draws the cover within the box, which is the whole page.
void drawCover(PageCanvas& canvas, const QRectF& box, const PatientReportContent& content);

// The notes, wrapped at the given width and hanging down from top, but never below lowest:
// what does not fit is cut off.
void drawParagraph(PageCanvas& canvas, const QString& text, double left, double width, double top, double lowest);

} // namespace calipra::PatientReportExporter

#pragma once

#include <QImage>
#include <QPrinter>

#include "Calipra/Export/PaperSize.h"

// Putting a rendered case record on paper: one page without margins, the record scaled to fit.
namespace calipra::RecordPrinter {

// Paper settings to set before the print dialog opens, so the dialog shows them; the title names
// the job, and the document when it is printed to a file.
void configure(QPrinter& printer, bool landscape, PaperSize paper, const QString& title);

// Prints the record on one page of the configured printer; false when printing cannot start.
[[nodiscard]] bool print(const QImage& record, QPrinter& printer);

} // namespace calipra::RecordPrinter

#pragma once

#include <QImage>
#include <QPrinter>

// Putting a rendered case record on paper: one A4 page without margins, the record scaled to fit.
namespace calipra::RecordPrinter {

// Paper settings to set before the print dialog opens, so the dialog shows them.
void configure(QPrinter& printer, bool landscape);

// Prints the record on one page of the configured printer; false when printing cannot start.
[[nodiscard]] bool print(const QImage& record, QPrinter& printer);

} // namespace calipra::RecordPrinter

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
// Printing to a PDF file goes through printToFile.
[[nodiscard]] bool print(const QImage& record, QPrinter& printer);

// The record on one PDF page of that size under the document title given, written as every export
// is: in one step, the file readable by its owner only. False when the PDF cannot be made; throws
// FileSystemError when the file cannot be written.
[[nodiscard]] bool printToFile(const QImage& record, QSizeF pagePoints, const QString& title, const QString& path);

} // namespace calipra::RecordPrinter

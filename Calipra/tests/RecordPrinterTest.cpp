/*
 * Prints a solid blue record to a PDF through RecordPrinter, then loads the file and checks its
 * page count, page size and colour. configure comes before print, because it gives the printer the
 * paper and orientation that print then draws on.
 */
#include "Calipra/Export/RecordPrinter.h"

#include "ExportTestSupport.h"

#include <QPrinter>

#include <gtest/gtest.h>

namespace calipra {
namespace {

using namespace testing;

struct PrintCase {
    const char* name;
    bool landscape;
    PaperSize paperSize;
    // In pixels, at 300 to the inch: Letter is 8.5 × 11 inches, which makes 2550 × 3300.
    QSize record;
    // In points, 72 to the inch: Letter makes 612 × 792. A4 is rounded to whole points.
    QSizeF paper;
};

class RecordPrinting : public ExportFolderTest, public ::testing::WithParamInterface<PrintCase> { };

// Printing to a PDF file stands in for paper: one page of the chosen paper, no margins, the
// record (laid out for that paper) filling it.
TEST_P(RecordPrinting, OnePageFilledByTheRecord)
{
    const QString path = filePath("printed.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    RecordPrinter::configure(printer, GetParam().landscape, GetParam().paperSize, QStringLiteral("P1 — T0"));
    ASSERT_TRUE(
        RecordPrinter::print(solidImage(GetParam().record.width(), GetParam().record.height(), Qt::blue), printer));

    const PdfFile pdf(path);
    ASSERT_TRUE(pdf.loaded());
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.pageSize(0), GetParam().paper);
    const QImage page = pdf.render(0);
    // The last column is width - 1, so width - 3 leaves two pixels outside the sample, as x = 2
    // does on the left. That keeps clear of blended edge pixels, while a wider white margin would
    // still fail.
    const int right = page.width() - 3;
    const int bottom = page.height() - 3;
    for (const QPoint& p : {QPoint(2, 2), QPoint(right, 2), QPoint(page.width() / 2, page.height() / 2),
                            QPoint(2, bottom), QPoint(right, bottom)})
        EXPECT_TRUE(isColour(page, p.x(), p.y(), Qt::blue)) << p.x() << ", " << p.y();
}

INSTANTIATE_TEST_SUITE_P(
    OrientationsAndPapers, RecordPrinting,
    ::testing::Values(PrintCase{"Portrait", false, PaperSize::a4, QSize(2480, 3508), QSizeF(595, 842)},
                      PrintCase{"Landscape", true, PaperSize::a4, QSize(3508, 2480), QSizeF(842, 595)},
                      PrintCase{"LetterPortrait", false, PaperSize::letter, QSize(2550, 3300), QSizeF(612, 792)},
                      PrintCase{"LetterLandscape", true, PaperSize::letter, QSize(3300, 2550), QSizeF(792, 612)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace calipra

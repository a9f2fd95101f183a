#include "Calipra/Export/SheetExporter.h"

#include "Calipra/Export/PaperSize.h"
#include "CalipraKit/Files/FileSystemError.h"

#include "ExportTestSupport.h"

#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

namespace calipra {
namespace {

using namespace testing;

QList<SlotImage> pairsWith(int photoCount, const QImage& photo)
{
    QList<SlotImage> pairs;
    for (const ABOSlot slot : ABOSlots::allCases()) {
        if (pairs.size() == photoCount)
            break;
        pairs.append(SlotImage{slot, photo});
    }
    return pairs;
}

QList<SlotImage> twelveSlotsThreeFilled()
{
    QList<SlotImage> pairs;
    for (const ABOSlot slot : ABOSlots::allCases())
        pairs.append(SlotImage{slot, pairs.size() < 3 ? std::optional(solidImage(40, 30, Qt::red)) : std::nullopt});
    return pairs;
}

class SheetExport : public ExportFolderTest {
protected:
    // The sheet written as a PNG and read back.
    [[nodiscard]] QImage exportedPng(const QList<SlotImage>& pairs) const
    {
        const QString path = filePath("sheet.png");
        EXPECT_TRUE(SheetExporter::exportPNG("T0", pairs, path));
        return QImage(path);
    }
};

TEST_F(SheetExport, PngIs1600By1131)
{
    const QString path = filePath("P001-T0.png");
    ASSERT_TRUE(SheetExporter::exportPNG("P001 \u2014 T0", twelveSlotsThreeFilled(), path));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "png");
    EXPECT_EQ(reader.size(), QSize(1600, 1131));
}

TEST_F(SheetExport, PdfFileAndPdfDataAreOnePageOf1190By842Points)
{
    const QString pdfPath = filePath("P001-T0.pdf");
    const QSizeF a3 = PaperSizes::sheetPoints(PaperSize::a4);
    ASSERT_TRUE(SheetExporter::exportPDF("P001 \u2014 T0", twelveSlotsThreeFilled(), pdfPath, a3));
    const QByteArray data = SheetExporter::pdfData("T0", twelveSlotsThreeFilled(), a3);
    ASSERT_TRUE(data.startsWith("%PDF"));
    const QString dataPath = filePath("data.pdf");
    QFile dataFile(dataPath);
    ASSERT_TRUE(dataFile.open(QIODevice::WriteOnly) && dataFile.write(data) == data.size());
    dataFile.close();

    for (const QString& path : {pdfPath, dataPath}) {
        const PdfFile pdf(path);
        ASSERT_TRUE(pdf.loaded()) << path.toStdString();
        EXPECT_EQ(pdf.pageCount(), 1);
        EXPECT_EQ(pdf.pageSize(0), QSizeF(1190, 842));
    }
    EXPECT_TRUE(PdfFile(pdfPath).text(0).contains("P001 \u2014 T0"));
}

TEST_F(SheetExport, UnwritableDestinationFails)
{
    EXPECT_THROW((void)SheetExporter::exportPNG("T0", twelveSlotsThreeFilled(), filePath("none/a.png")),
                 FileSystemError);
    EXPECT_THROW((void)SheetExporter::exportPDF("T0", twelveSlotsThreeFilled(), filePath("none/a.pdf"),
                                                PaperSizes::sheetPoints(PaperSize::a4)),
                 FileSystemError);
}

struct GridCase {
    const char* name;
    int photoCount;
    ColourProbes probes; // cell centres, from the top-left of the 1600 × 1131 bitmap
};

class SheetGrid : public SheetExport, public ::testing::WithParamInterface<GridCase> { };

// Cells are 368 wide every 384 from x = 40; the grid's top edge is 70 from the top.
TEST_P(SheetGrid, FillsFourColumnsLeftToRightTopToBottom)
{
    const QImage sheet = exportedPng(pairsWith(GetParam().photoCount, solidImage(40, 30, Qt::red)));
    ASSERT_FALSE(sheet.isNull());
    expectProbes(sheet, Qt::red, GetParam().probes);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, SheetGrid,
    ::testing::Values(
        // Two rows 502.5 high: 70 to 572.5 and 588.5 to 1091 from the top; the fifth cell alone at the left.
        GridCase{"FivePairsTwoRows",
                 5,
                 {{{224, 321}, {1376, 321}, {224, 840}, {42, 590}, {406, 1089}}, {{608, 840}, {1376, 840}, {224, 580}}}},
        // Three rows 329.67 high; the last cell's bottom edge is 40 above the lower edge.
        GridCase{"TwelvePairsThreeRows", 12, {{{224, 235}, {1376, 926}, {1376, 1089}}, {{224, 407}, {1376, 1093}}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SheetExport, EmptySlotIsAnOutlinedWhiteCell)
{
    const QImage sheet = exportedPng(twelveSlotsThreeFilled());
    // The fourth cell is empty: outline on its left edge at x = 1192, white inside.
    const double outline = std::min(greyAt(sheet, 1191, 300), greyAt(sheet, 1192, 300));
    EXPECT_GE(outline, 0.75);
    EXPECT_LE(outline, 0.95);
    EXPECT_NEAR(greyAt(sheet, 1376, 235), 1.0, 0.005);
}

TEST_F(SheetExport, PortraitPhotoShowsItsMiddleCutAtTheCellEdges)
{
    // Blue top and green bottom bands around a red middle that alone covers the cell once
    // the photo is scaled to the cell's width.
    QImage photo(50, 500, QImage::Format_RGB32);
    photo.fill(Qt::red);
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 50; ++x) {
            photo.setPixel(x, y, qRgb(0, 0, 255));
            photo.setPixel(x, 499 - y, qRgb(0, 255, 0));
        }
    }
    // One row: the cell spans 70 to 1091 from the top; nothing is drawn outside it.
    expectProbes(exportedPng({SlotImage{ABOSlot::frontalRest, photo}}), Qt::red,
                 {{{224, 72}, {224, 580}, {224, 1089}}, {{224, 66}, {224, 1095}}});
}

} // namespace
} // namespace calipra

/*
 * Exports before-and-after comparisons to PDF, then reads the files back to check page count, page
 * size, colours and text positions. All but one of the tests start from the same content: five
 * photo slots filled before and three others after, so each of the eight rows has one empty cell.
 * The export must succeed before PdfFile opens the same path. Pixels and text bounds are compared
 * with coordinates worked out from the page layout.
 */
#include "Calipra/Export/BeforeAfterExporter.h"
#include "CalipraKit/Files/FileSystemError.h"

#include "ExportTestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace calipra {
namespace {

using namespace testing;

// The canvas size is also the PDF's page size, so a render at 0.25 gives 620 × 877 pixels in
// portrait.
constexpr QSizeF kPortrait{2480, 3508};
constexpr QSizeF kLandscape{3508, 2480};

// A side with a red 4:3 photo, which fills a cell exactly, in each of the given slots.
ImageProvider side(const QList<ABOSlot>& filled)
{
    // The list is captured by value because the provider is kept in the content, which outlives
    // the temporary lists it was built from. The return type is spelled out since the two branches
    // return different types.
    return [filled](ABOSlot slot) -> std::optional<QImage> {
        if (filled.contains(slot))
            return solidImage(400, 300, Qt::red);
        return std::nullopt;
    };
}

// The comparison of the two sides' filled slots.
BeforeAfterContent comparison(const QList<ABOSlot>& before, const QList<ABOSlot>& after)
{
    return BeforeAfterContent{"P001",       "T0",        "T2",
                              side(before), side(after), BeforeAfterExporter::comparedSlots(before, after),
                              QString(),    std::nullopt};
}

// Five slots before, three others after, and radiographs on both sides, which are never compared.
BeforeAfterContent fiveAgainstThree()
{
    // Only the two radiographs are on both sides, so 5 + 3 = 8 rows remain; a ninth would mean
    // that a radiograph was compared.
    return comparison(
        {ABOSlot::frontalRest, ABOSlot::frontalSmiling, ABOSlot::profileRight, ABOSlot::profileLeft,
         ABOSlot::intraoralFrontal, ABOSlot::panoramic, ABOSlot::ceph},
        {ABOSlot::buccalRight, ABOSlot::buccalLeft, ABOSlot::occlusalUpper, ABOSlot::panoramic, ABOSlot::ceph});
}

class BeforeAfterExport : public ExportFolderTest {
protected:
    [[nodiscard]] QString path() const { return filePath("P001-T0-vs-T2.pdf"); }
};

struct PagingCase {
    const char* name;
    QSizeF pageSize;
    int pageCount;
};

class BeforeAfterPaging : public BeforeAfterExport, public ::testing::WithParamInterface<PagingCase> { };

TEST_P(BeforeAfterPaging, EightRowsMakeThePagesTheRowsNeed)
{
    ASSERT_TRUE(BeforeAfterExporter::exportPDF(fiveAgainstThree(), path(), GetParam().pageSize));
    const PdfFile pdf(path());
    ASSERT_TRUE(pdf.loaded());
    // Portrait fits three rows a page, so eight rows split into 3 + 3 + 2.
    ASSERT_EQ(pdf.pageCount(), GetParam().pageCount);
    for (int page = 0; page < pdf.pageCount(); ++page)
        EXPECT_EQ(pdf.pageSize(page), GetParam().pageSize) << "page " << page;
}

INSTANTIATE_TEST_SUITE_P(Orientations, BeforeAfterPaging,
                         ::testing::Values(PagingCase{"PortraitThreeRowsAPage", kPortrait, 3},
                                           PagingCase{"LandscapeOneRowAPage", kLandscape, 8}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(BeforeAfterExport, EachRowIsGreyOnTheSideThatLacksThePhoto)
{
    ASSERT_TRUE(BeforeAfterExporter::exportPDF(fiveAgainstThree(), path(), kPortrait));
    const PdfFile pdf(path());
    ASSERT_EQ(pdf.pageCount(), 3);
    // At a quarter of the size: cells 257.75 × 193.3, left at x 75, right at x 339.75; rows from
    // 67.5 from the top, every 200.3.
    const int leftX = 204;
    const int rightX = 468;
    // The samples are taken near the cell centres: 75 + 257.75 / 2 ≈ 204 across, and 67.5 + 193.3
    // / 2 ≈ 164 down, then about 200.3 further for each row.
    const int rowY[] = {164, 365, 565};
    // Compares the red test with the flag in both directions, so a photo on the wrong side fails
    // as well as a missing one.
    const auto expectRow = [&](const QImage& page, int row, bool before, bool after) {
        EXPECT_EQ(isColour(page, leftX, rowY[row], Qt::red), before) << "row " << row;
        EXPECT_EQ(isColour(page, rightX, rowY[row], Qt::red), after) << "row " << row;
        if (!before) {
            // The tolerance is narrow to tell the 0.95 grey of an empty cell from white paper at
            // 1.0, which would mean that no cell was drawn.
            EXPECT_NEAR(greyAt(page, leftX, rowY[row]), 0.95, 0.004) << "row " << row;
        }
        if (!after) {
            EXPECT_NEAR(greyAt(page, rightX, rowY[row]), 0.95, 0.004) << "row " << row;
        }
    };
    const QImage first = pdf.render(0, 0.25);
    for (int row = 0; row < 3; ++row)
        expectRow(first, row, true, false);
    const QImage second = pdf.render(1, 0.25);
    expectRow(second, 0, true, false); // profile left
    expectRow(second, 1, true, false); // intraoral frontal
    expectRow(second, 2, false, true); // buccal right
    const QImage third = pdf.render(2, 0.25);
    expectRow(third, 0, false, true);
    expectRow(third, 1, false, true);
    // Rows 0 and 1 are grey at this x, so white at the third row shows that no empty cell was
    // drawn to fill up the page.
    EXPECT_NEAR(greyAt(third, leftX, rowY[2]), 1.0, 0.01) << "the last page holds two rows";
}

TEST_F(BeforeAfterExport, PageTextsNameTheStagesAndThePage)
{
    ASSERT_TRUE(BeforeAfterExporter::exportPDF(fiveAgainstThree(), path(), kPortrait));
    const PdfFile pdf(path());
    ASSERT_EQ(pdf.pageCount(), 3);
    // The reader reports runs of spaces as one; the gaps around the dot show there are three.
    const QString second = pdf.text(1);
    EXPECT_TRUE(second.contains("Patient P001 \u00b7 page 2/3")) << second.toStdString();
    // The gap between "Patient" and "P001" measures one space, which makes the check on the dot
    // independent of the font size.
    const double oneSpace = pdf.textBounds(1, "P001").left() - pdf.textBounds(1, "Patient").right();
    const double dotGap = pdf.textBounds(1, "\u00b7 page").left() - pdf.textBounds(1, "P001").right();
    EXPECT_GT(dotGap, 2.5 * oneSpace);
    EXPECT_TRUE(second.contains("BEFORE \u00b7 T0"));
    EXPECT_TRUE(second.contains("AFTER \u00b7 T2"));
    EXPECT_TRUE(second.contains("Profile (left)"));
    EXPECT_FALSE(second.contains("Panoramic"));
    // Column titles at x = 300 and 300 + 1031 + 28, standing on H - 238.
    EXPECT_NEAR(pdf.textBounds(1, "BEFORE").left(), 300, 4);
    EXPECT_NEAR(pdf.textBounds(1, "AFTER").left(), 1359, 4);
    EXPECT_NEAR(pdf.textBounds(1, "BEFORE").bottom(), 238, 12);
}

struct HeaderCase {
    const char* name;
    QString clinicName;
    std::optional<QImage> logo;
    QString header;
    double headerX;
};

class BeforeAfterHeader : public BeforeAfterExport, public ::testing::WithParamInterface<HeaderCase> { };

TEST_P(BeforeAfterHeader, TextStartsAfterTheLogo)
{
    BeforeAfterContent content = fiveAgainstThree();
    content.clinicName = GetParam().clinicName;
    content.logo = GetParam().logo;
    ASSERT_TRUE(BeforeAfterExporter::exportPDF(content, path(), kPortrait));
    const PdfFile pdf(path());
    ASSERT_TRUE(pdf.loaded());
    const QRectF header = pdf.textBounds(0, GetParam().header);
    ASSERT_FALSE(header.isEmpty()) << pdf.text(0).toStdString();
    EXPECT_NEAR(header.left(), GetParam().headerX, 5);
    EXPECT_NEAR(pdf.textBounds(0, "Patient P001").left(), GetParam().headerX, 5);
}

// Text starts 28 after the logo's right edge: 90 + 300 + 28 = 418 for the wide logo and 90 + 200 +
// 28 = 318 for the narrower one. Without a logo it starts at 90.
INSTANTIATE_TEST_SUITE_P(Branding, BeforeAfterHeader,
                         ::testing::Values(HeaderCase{"NoBranding", QString(), std::nullopt, "Calipra", 90},
                                           HeaderCase{"WideLogoSqueezedTo300", "Smile Clinic",
                                                      solidImage(600, 100, Qt::green), "Smile Clinic", 418},
                                           HeaderCase{"LogoBy100PointHeight", "Smile Clinic",
                                                      solidImage(200, 100, Qt::green), "Smile Clinic", 318}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(BeforeAfterExport, WideLogoFillsThreeHundredByOneHundred)
{
    BeforeAfterContent content = fiveAgainstThree();
    // A 6:1 logo has to be stretched to fill the 3:1 box. With its proportions kept it would be
    // only 300 × 50 and could not be green at both sampled corners.
    content.logo = solidImage(600, 100, Qt::green);
    ASSERT_TRUE(BeforeAfterExporter::exportPDF(content, path(), kPortrait));
    const QImage page = PdfFile(path()).render(0, 0.5);
    // (90, H - 140, 300, 100): 45 to 195 across and 20 to 70 down at half size.
    EXPECT_TRUE(isColour(page, 47, 22, Qt::green));
    EXPECT_TRUE(isColour(page, 193, 68, Qt::green));
    EXPECT_NEAR(greyAt(page, 198, 45), 1.0, 0.01);
}

TEST_F(BeforeAfterExport, NothingToCompareWritesNoFile)
{
    // Each side has a photo, but only a radiograph, so no slot is left to compare and exportPDF
    // returns false instead of throwing.
    EXPECT_FALSE(BeforeAfterExporter::exportPDF(comparison({ABOSlot::panoramic}, {ABOSlot::ceph}), path(), kPortrait));
    EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_F(BeforeAfterExport, UnwritableDestinationFails)
{
    // The folder "none" is not created here, so the write itself fails, and that is reported by an
    // exception rather than by false.
    EXPECT_THROW((void)BeforeAfterExporter::exportPDF(fiveAgainstThree(), filePath("none/x.pdf"), kPortrait),
                 FileSystemError);
}

} // namespace
} // namespace calipra

/*
 * Exports slide decks to PDF and reads the pages back as sizes, text and pixels. A slide list
 * pairs slots with titles, and a callback hands the exporter the photo for a slot, so a test sets
 * the picture by what its callback returns. Solid colours make placement measurable at single
 * points. Probes count down from the top-left of a 1280 × 720 page, while "up" in the notes counts
 * from its lower edge: 665 up is 55 down.
 */
#include "Calipra/Export/SlideExporter.h"
#include "CalipraKit/Files/FileSystemError.h"
#include "CalipraKit/Slides/SlideLayout.h"
#include "CalipraKit/tests/RecordFixtures.h"

#include "ExportTestSupport.h"

#include <QFileInfo>

#include <map>

#include <gtest/gtest.h>

namespace calipra {
namespace {

using namespace testing;

class SlideExport : public ExportFolderTest {
protected:
    [[nodiscard]] QString path() const { return filePath("P001-T0-slides.pdf"); }
};

TEST_F(SlideExport, OnePageOf1280By720PerFilledSlotRadiographsIncluded)
{
    // The photos are added out of slide order and one has no slot: four records give three slides,
    // and the panoramic, added first, comes out last.
    Series series{QUuid::createUuid(), QUuid::createUuid(), SeriesStage::t0(), Timestamp{0}, {}, {}};
    for (const std::optional<ABOSlot> slot : {std::optional(ABOSlot::panoramic), std::optional(ABOSlot::frontalRest),
                                              std::optional<ABOSlot>(), std::optional(ABOSlot::buccalRight)})
        series.photos.append(photoRecord(slot));
    QList<SlideEntry> slides;
    for (const SlideSpec& spec : SlideLayout::slides(series, "P001"))
        slides.append(SlideEntry{spec.slot, spec.title});
    ASSERT_EQ(slides.size(), 3);

    ASSERT_TRUE(SlideExporter::exportPDF(
        "P001 — T0", slides, [](ABOSlot) { return solidImage(80, 100, Qt::red); }, path()));
    const PdfFile pdf(path());
    ASSERT_EQ(pdf.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(pdf.pageSize(page), QSizeF(1280, 720));
        EXPECT_EQ(pdf.text(page).trimmed(), slides.at(page).title);
    }
    // The loop compares titles only with what was passed in; this literal also pins the wording
    // and the order that the layout produced.
    EXPECT_EQ(pdf.text(2).trimmed(), "Panoramic \u2014 P001 T0");
    // The title's line box stands on (40, 665), 55 from the top.
    const QRectF title = pdf.textBounds(0, "Frontal");
    EXPECT_NEAR(title.left(), 40, 4);
    EXPECT_NEAR(title.bottom(), 55, 10);
    EXPECT_GT(title.bottom(), 40);
}

// Photos load ahead of the slide drawn; each page still shows its own slot's photo.
TEST_F(SlideExport, EachPageShowsThePhotoOfItsSlot)
{
    const std::map<ABOSlot, QColor> colours{
        {ABOSlot::frontalRest, Qt::red}, {ABOSlot::buccalRight, Qt::green}, {ABOSlot::ceph, Qt::blue}};
    // The frontal slot comes twice, so a photo already used for page 0 has to turn up again on
    // page 3.
    const QList<ABOSlot> order{ABOSlot::frontalRest, ABOSlot::buccalRight, ABOSlot::ceph, ABOSlot::frontalRest};
    QList<SlideEntry> slides;
    for (const ABOSlot slot : order)
        slides.append(SlideEntry{slot, localizedName(slot)});

    ASSERT_TRUE(SlideExporter::exportPDF(
        "P001 — T0", slides, [&colours](ABOSlot slot) { return solidImage(40, 30, colours.at(slot)); }, path()));
    const PdfFile pdf(path());
    ASSERT_EQ(pdf.pageCount(), order.size());
    // The slide's centre lies inside a 40 × 30 photo fitted below the title, which spans about 787
    // × 590.
    for (int page = 0; page < order.size(); ++page)
        EXPECT_TRUE(isColour(pdf.render(page), 640, 360, colours.at(order.at(page)))) << page;
}

struct PlacementCase {
    const char* name;
    QImage photo;
    // The first list holds points the photo must cover, the second points it must leave free, each
    // 2 away from an edge.
    ColourProbes probes; // from the top-left of the slide
};

class SlidePlacement : public SlideExport, public ::testing::WithParamInterface<PlacementCase> { };

TEST_P(SlidePlacement, PhotoFitsTheAreaBelowTheTitle)
{
    ASSERT_TRUE(SlideExporter::exportPDF(
        "P001 — T0", {{ABOSlot::ceph, "Cephalometric \u2014 P001 T0"}},
        [photo = GetParam().photo](ABOSlot) { return photo; }, path()));
    expectProbes(PdfFile(path()).render(0), Qt::red, GetParam().probes);
}

// The area is 1200 × 590, and the smaller ratio sets the scale. Square: min(1200/300, 590/300)
// gives 590 wide, so left is 40 + (1200 - 590)/2 = 345. Panorama: min(1200/900, 590/300) gives 400
// high, so top is 90 + (590 - 400)/2 = 185.
INSTANTIATE_TEST_SUITE_P(Shapes, SlidePlacement,
                         ::testing::Values(
                             // 590 × 590 from x = 345 to 935, y = 40 to 630 up (90 to 680 from the top).
                             PlacementCase{"Square",
                                           solidImage(300, 300, Qt::red),
                                           {{{347, 360}, {933, 360}, {640, 92}, {640, 678}},
                                            {{343, 360}, {937, 360}, {640, 88}, {640, 682}}}},
                             // 1200 × 400 from y = 135 to 535 up (185 to 585 from the top).
                             PlacementCase{"Panorama",
                                           solidImage(900, 300, Qt::red),
                                           {{{42, 360}, {1238, 360}, {640, 187}, {640, 583}},
                                            {{38, 360}, {1242, 360}, {640, 183}, {640, 587}}}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SlideExport, SlideWithoutPhotoHasTheTitleOnly)
{
    ASSERT_TRUE(SlideExporter::exportPDF(
        "P001 — T0", {{ABOSlot::ceph, "Cephalometric \u2014 P001 T0"}}, [](ABOSlot) { return QImage(); }, path()));
    const QImage slide = PdfFile(path()).render(0);
    // The grid starts below the title and stays inside the photo area; ASSERT ends the test at the
    // first point that isn't white.
    for (int y = 95; y < 680; y += 25) {
        for (int x = 45; x < 1240; x += 25)
            ASSERT_NEAR(greyAt(slide, x, y), 1.0, 0.01) << x << ", " << y;
    }
}

TEST_F(SlideExport, NothingToWriteOrNowhereToWriteFails)
{
    const ImageProvider none = [](ABOSlot) { return std::nullopt; };
    EXPECT_FALSE(SlideExporter::exportPDF("P001 — T0", {}, none, path()));
    EXPECT_FALSE(QFileInfo::exists(path()));
    // One slide is listed here, because an empty list returns false instead of throwing.
    EXPECT_THROW((void)SlideExporter::exportPDF("P001 — T0", {{ABOSlot::ceph, "T"}}, none, filePath("none/s.pdf")),
                 FileSystemError);
}

} // namespace
} // namespace calipra

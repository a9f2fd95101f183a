/*
 * Checks that a series turns into one titled slide per filled slot, with the title joining the
 * slot's name, the patient code and the stage.
 */
#include "CalipraKit/Slides/SlideLayout.h"

#include "RecordFixtures.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

using testing::photoRecord;

// Appends directly instead of calling assign, which would replace the earlier holder, so a slot
// can be given twice.
Series seriesWith(const QList<std::optional<ABOSlot>>& slots)
{
    Series series{QUuid::createUuid(), QUuid::createUuid(), SeriesStage::t0(), Timestamp{0}, {}, {}};
    for (const std::optional<ABOSlot>& slot : slots)
        series.photos.append(photoRecord(slot));
    return series;
}

// Four photos give three slides: the unsorted one is skipped, and panoramic moves from first to
// last.
TEST(SlideLayout, OneSlidePerFilledSlotInCatalogueOrderRadiographsIncluded)
{
    const Series series = seriesWith({ABOSlot::panoramic, ABOSlot::buccalRight, std::nullopt, ABOSlot::frontalRest});
    const QList<SlideSpec> expected{
        {ABOSlot::frontalRest, QStringLiteral("Frontal (rest) \u2014 P001 T0")},
        {ABOSlot::buccalRight, QStringLiteral("Buccal right \u2014 P001 T0")},
        {ABOSlot::panoramic, QStringLiteral("Panoramic \u2014 P001 T0")},
    };
    EXPECT_EQ(SlideLayout::slides(series, "P001"), expected);
}

TEST(SlideLayout, UnsortedPhotosGiveNoSlides)
{
    EXPECT_TRUE(SlideLayout::slides(seriesWith({std::nullopt, std::nullopt}), "P001").isEmpty());
}

// The second ceph adds no slide, and the code "P 7" enters the title with its space kept.
TEST(SlideLayout, TwoPhotosInOneSlotGiveOneSlide)
{
    const QList<SlideSpec> slides = SlideLayout::slides(seriesWith({ABOSlot::ceph, ABOSlot::ceph}), "P 7");
    ASSERT_EQ(slides.size(), 1);
    EXPECT_EQ(slides.first().title, QStringLiteral("Cephalometric \u2014 P 7 T0"));
}

} // namespace
} // namespace calipra

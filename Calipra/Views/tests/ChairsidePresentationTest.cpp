/*
 * Checks the before and after comparison of one slot's photos: which slots are offered, which
 * stages stand on each side, and where the divider is. The tests that show photos store them first
 * and set the model afterwards, so that the presentation finds them when it opens. Stepping to
 * another slot resets the stages and the divider, while picking a stage rereads the images. The
 * last test needs no model, as the divider depends on the fraction alone.
 */
#include "Calipra/Views/compare/ChairsidePresentation.h"
#include "ComparisonTestSupport.h"

#include <QSignalSpy>

namespace calipra::testing {
namespace {

// Each photo is filled with one of these colours, so the colour at an image's centre tells which
// stage's file was read. qRgb makes them opaque, which matches the full alpha that centreColour
// returns.
const QRgb kRed = qRgb(220, 30, 30);
const QRgb kGreen = qRgb(30, 200, 40);
const QRgb kBlue = qRgb(30, 40, 220);

using ChairsidePresentationTest = ComparisonModelTest;

// Profile right has a photo at one stage only and so nothing to be compared with, which keeps it
// out of the slots.
TEST_F(ChairsidePresentationTest, ShowsTheOnlySlotPhotographedTwiceWithItsFirstAndLastStage)
{
    // GIVEN frontal smiling at T0 and T2 and profile right at T0 only
    storePhotos("T0", {{ABOSlot::frontalSmiling, kRed}, {ABOSlot::profileRight, kGreen}});
    storePhotos("T2", {{ABOSlot::frontalSmiling, kBlue}});
    // WHEN the presentation opens
    ChairsidePresentation presentation;
    presentation.setModel(m_model.get());
    // THEN it shows frontal smiling, T0 before the divider and T2 after it
    EXPECT_EQ(presentation.comparableSlots(), QList<ABOSlot>{ABOSlot::frontalSmiling});
    // The index counts within comparableSlots, not within all slots.
    EXPECT_EQ(presentation.slotIndex(), 0);
    EXPECT_EQ(presentation.slotName(), localizedName(ABOSlot::frontalSmiling));
    EXPECT_EQ(presentation.beforeStage(), SeriesStage{"T0"});
    EXPECT_EQ(presentation.afterStage(), SeriesStage{"T2"});
    EXPECT_EQ(centreColour(presentation.beforeImage()), kRed);
    EXPECT_EQ(centreColour(presentation.afterImage()), kBlue);
    EXPECT_DOUBLE_EQ(presentation.fraction(), 0.5);
}

TEST_F(ChairsidePresentationTest, StartsOnFrontalSmilingAndStepsAroundBothEnds)
{
    // GIVEN three comparable slots, frontal smiling the second
    const QHash<ABOSlot, QRgb> early{
        {ABOSlot::frontalRest, kRed}, {ABOSlot::frontalSmiling, kRed}, {ABOSlot::buccalLeft, kRed}};
    storePhotos("T0", early);
    storePhotos("T1", {{ABOSlot::frontalRest, kBlue}, {ABOSlot::frontalSmiling, kBlue}});
    // The slots now end at different stages: the two frontal ones at T1, buccal left at T3. A step
    // that kept the previous slot's stages would therefore show.
    storePhotos("T3", {{ABOSlot::buccalLeft, kGreen}});
    ChairsidePresentation presentation;
    presentation.setModel(m_model.get());
    ASSERT_EQ(presentation.comparableSlots(),
              (QList<ABOSlot>{ABOSlot::frontalRest, ABOSlot::frontalSmiling, ABOSlot::buccalLeft}));
    // Index 1 rather than 0 proves that the start is chosen by slot and not by position.
    EXPECT_EQ(presentation.slotIndex(), 1);

    // WHEN stepping right past the last slot, with the divider moved and the stages changed
    presentation.step(1);
    EXPECT_EQ(presentation.afterStage(), SeriesStage{"T3"});
    EXPECT_EQ(centreColour(presentation.afterImage()), kGreen);
    presentation.setFraction(0.9);
    // Both the divider and the after stage now differ from their starting values, so the checks
    // after the step fail if either is carried over.
    presentation.setAfterStage(SeriesStage{"T0"});
    presentation.step(1);
    // THEN it wraps to the first slot, the divider in the middle, the stages its first and last
    EXPECT_EQ(presentation.slotIndex(), 0);
    EXPECT_DOUBLE_EQ(presentation.fraction(), 0.5);
    EXPECT_EQ(presentation.beforeStage(), SeriesStage{"T0"});
    EXPECT_EQ(presentation.afterStage(), SeriesStage{"T1"});
    EXPECT_EQ(centreColour(presentation.afterImage()), kBlue);

    // AND stepping left from the first wraps to the last
    presentation.setFraction(0.1);
    // From index 0 a step of -1 lands on 2, the last of the three slots.
    presentation.step(-1);
    EXPECT_EQ(presentation.slotIndex(), 2);
    EXPECT_DOUBLE_EQ(presentation.fraction(), 0.5);
    EXPECT_EQ(presentation.slotName(), localizedName(ABOSlot::buccalLeft));
}

TEST_F(ChairsidePresentationTest, PickingStagesRereadsThePhotos)
{
    // GIVEN one slot at three stages
    storePhotos("T0", {{ABOSlot::occlusalUpper, kRed}});
    storePhotos("T1", {{ABOSlot::occlusalUpper, kGreen}});
    storePhotos("T2", {{ABOSlot::occlusalUpper, kBlue}});
    ChairsidePresentation presentation;
    presentation.setModel(m_model.get());
    const QList<SeriesStage> all{SeriesStage{"T0"}, SeriesStage{"T1"}, SeriesStage{"T2"}};
    EXPECT_EQ(presentation.stagesWithPhoto(), all);

    // WHEN the same stage is picked for both sides
    QSignalSpy images(&presentation, &ChairsidePresentation::imagesChanged);
    // The spy was made after the model was set, so it counts the two picks alone. The sides start
    // at T0 and T2, which makes each pick a real change with one report.
    presentation.setBeforeStage(SeriesStage{"T1"});
    presentation.setAfterStage(SeriesStage{"T1"});
    // THEN both sides show that stage's photo
    EXPECT_EQ(images.count(), 2);
    EXPECT_EQ(centreColour(presentation.beforeImage()), kGreen);
    EXPECT_EQ(centreColour(presentation.afterImage()), kGreen);
    // Having one stage on both sides does not shorten the list of stages to pick from.
    EXPECT_EQ(presentation.stagesWithPhoto(), all);
}

TEST_F(ChairsidePresentationTest, WithoutComparableSlotsNothingIsShownAndSteppingDoesNothing)
{
    // Frontal rest and frontal smiling have one stage each. Panoramic has two and is still not
    // offered, so a second photo alone does not make a slot comparable.
    storePhotos("T0", {{ABOSlot::frontalRest, kRed}, {ABOSlot::panoramic, kRed}});
    storePhotos("T1", {{ABOSlot::frontalSmiling, kBlue}, {ABOSlot::panoramic, kBlue}});
    ChairsidePresentation presentation;
    presentation.setModel(m_model.get());
    // With no slots there is nothing to wrap around to, and the index has to stay at 0.
    presentation.step(1);
    EXPECT_TRUE(presentation.comparableSlots().isEmpty());
    EXPECT_EQ(presentation.slotIndex(), 0);
    EXPECT_TRUE(presentation.slotName().isEmpty());
    EXPECT_TRUE(presentation.stagesWithPhoto().isEmpty());
    EXPECT_FALSE(presentation.beforeStage());
    EXPECT_FALSE(presentation.afterStage());
    EXPECT_TRUE(presentation.beforeImage().isNull());
    EXPECT_TRUE(presentation.afterImage().isNull());
}

TEST_F(ChairsidePresentationTest, AnUnreadablePhotoLeavesItsSideEmpty)
{
    storePhotos("T0", {{ABOSlot::buccalRight, kRed}});
    storePhotos("T1", {{ABOSlot::buccalRight, kBlue}});
    const std::optional<Series> later = seriesAt(openStore(), m_patientID, "T1");
    ASSERT_TRUE(later);
    // Only the file goes; the series still records the photo. The slot therefore stays comparable
    // and just the reading of its later side fails.
    QFile::remove(storedPath(*later->photo(ABOSlot::buccalRight)));
    ChairsidePresentation presentation;
    presentation.setModel(m_model.get());
    EXPECT_EQ(centreColour(presentation.beforeImage()), kRed);
    EXPECT_TRUE(presentation.afterImage().isNull());
}

TEST(ChairsideDivider, StaysWithinTheAreaAndHidesTheLabelItComesClose)
{
    ChairsidePresentation presentation;
    struct Case {
        double fraction;
        double expected;
        bool before;
        bool after;
    };
    // The label on a side disappears when the divider is near that edge: before is hidden at 0.12
    // and shown at 0.13, after is hidden at 0.88 and shown at 0.87. The last two cases lie outside
    // the area, where -0.4 becomes 0 and 1.7 becomes 1, each hiding the label at its edge.
    for (const Case& c : {Case{0.5, 0.5, true, true}, Case{0.12, 0.12, false, true}, Case{0.13, 0.13, true, true},
                          Case{0.88, 0.88, true, false}, Case{0.87, 0.87, true, true}, Case{-0.4, 0, false, true},
                          Case{1.7, 1, true, false}}) {
        presentation.setFraction(c.fraction);
        EXPECT_DOUBLE_EQ(presentation.fraction(), c.expected) << c.fraction;
        EXPECT_EQ(presentation.showsBeforeLabel(), c.before) << c.fraction;
        EXPECT_EQ(presentation.showsAfterLabel(), c.after) << c.fraction;
    }
    // The arguments are a position and the width it is measured in: 300 / 400 = 0.75, while -5 /
    // 400 is negative and is held at 0.
    presentation.dragDivider(300, 400);
    EXPECT_DOUBLE_EQ(presentation.fraction(), 0.75);
    presentation.dragDivider(-5, 400);
    EXPECT_DOUBLE_EQ(presentation.fraction(), 0);
}

} // namespace
} // namespace calipra::testing

/*
 * Checks the helpers behind the comparison of two treatment stages: which slots and stages can be
 * compared, which photo is shown for a stage, how a selection steps round, and where the divider
 * stands. The first group works on series built in memory by series(). The other two are tables of
 * plain numbers, with one test run for each row.
 */
#include "Calipra/Views/compare/StageComparison.h"
#include "Calipra/tests/ModelFixture.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

using testing::labels;
using testing::photoRecord;

// A series at the stage with a photo in each given slot. The patient ID stays null, so these tests
// can't depend on whose series it is.
Series series(const QString& stage, const QList<ABOSlot>& filled)
{
    Series result{QUuid::createUuid(), QUuid(), SeriesStage{stage}, Timestamp(), QString(), {}};
    for (const ABOSlot slot : filled)
        result.assign(photoRecord(slot));
    return result;
}

// The first series lists frontal smiling before frontal rest, so the expected order can't simply
// be the order in which the slots were filled.
TEST(ComparableSlots, PhotoSlotsHeldByTwoSeriesInCatalogueOrder)
{
    // GIVEN frontal smiling at T0 and T2, profile right only at T0, a panoramic at both and
    // frontal rest at all three stages
    const QList<Series> all{
        series("T0", {ABOSlot::profileRight, ABOSlot::frontalSmiling, ABOSlot::panoramic, ABOSlot::frontalRest}),
        series("T1", {ABOSlot::frontalRest}),
        series("T2", {ABOSlot::panoramic, ABOSlot::frontalSmiling, ABOSlot::frontalRest}),
    };
    // THEN radiographs and slots of one stage are left out
    EXPECT_EQ(StageComparison::comparableSlots(all), (QList<ABOSlot>{ABOSlot::frontalRest, ABOSlot::frontalSmiling}));
    EXPECT_EQ(labels(StageComparison::stagesWithPhoto(all, ABOSlot::frontalRest)), (QStringList{"T0", "T1", "T2"}));
    EXPECT_EQ(labels(StageComparison::stagesWithPhoto(all, ABOSlot::frontalSmiling)), (QStringList{"T0", "T2"}));
    EXPECT_TRUE(StageComparison::stagesWithPhoto(all, ABOSlot::buccalLeft).isEmpty());
}

TEST(ComparableSlots, NoneWithOneSeriesOrNone)
{
    EXPECT_TRUE(StageComparison::comparableSlots({}).isEmpty());
    // Even a series with the whole list of photo slots filled has no partner to be compared with.
    EXPECT_TRUE(StageComparison::comparableSlots({series("T0", ABOSlots::photoSlots())}).isEmpty());
}

TEST(PhotoAt, TakesTheFirstSeriesOfTheStage)
{
    const QList<Series> all{series("T1", {ABOSlot::buccalLeft}), series("T0", {ABOSlot::buccalLeft}),
                            series("T0", {ABOSlot::buccalLeft, ABOSlot::buccalRight})};
    EXPECT_EQ(StageComparison::photoAt(all, SeriesStage{"T0"}, ABOSlot::buccalLeft), all[1].photo(ABOSlot::buccalLeft));
    // The first T0 series has no buccal right photo; a later one does not stand in for it.
    EXPECT_FALSE(StageComparison::photoAt(all, SeriesStage{"T0"}, ABOSlot::buccalRight));
    // Stages match by exact case: "t1" doesn't find the T1 series, although that one holds the
    // photo.
    EXPECT_FALSE(StageComparison::photoAt(all, SeriesStage{"t1"}, ABOSlot::buccalLeft));
    EXPECT_FALSE(StageComparison::photoAt(all, SeriesStage{"T2"}, ABOSlot::buccalLeft));
}

// A selection at index moves by step among count entries.
struct StepCase {
    int index;
    int step;
    int count;
    int expected;
};

class SteppedIndex : public ::testing::TestWithParam<StepCase> { };

// Index 2 plus 1 of 3 wraps to 0. The step of -4 goes round more than once: C++ gives -4 % 3 = -1,
// so a plain remainder would be negative where 2 is expected. A count of 0 gives 0, where a
// remainder would divide by zero.
INSTANTIATE_TEST_SUITE_P(Cases, SteppedIndex,
                         ::testing::Values(StepCase{0, 1, 3, 1}, StepCase{2, 1, 3, 0}, StepCase{0, -1, 3, 2},
                                           StepCase{1, -1, 3, 0}, StepCase{0, 1, 1, 0}, StepCase{0, -1, 1, 0},
                                           StepCase{0, -4, 3, 2}, StepCase{0, 1, 0, 0}));

TEST_P(SteppedIndex, WrapsAtBothEnds)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(StageComparison::steppedIndex(c.index, c.step, c.count), c.expected);
}

// The pointer's x in an area of the given width, and the fraction expected for the divider.
struct DragCase {
    double x;
    double width;
    double expected;
};

class DividerFraction : public ::testing::TestWithParam<DragCase> { };

// Within the area the result is x / width, so 50 of 200 gives 0.25. Outside it the result is
// clamped: -30 gives 0 and 260 gives 1. The clamp also holds without a width, where x = 5 gives 1.
INSTANTIATE_TEST_SUITE_P(Cases, DividerFraction,
                         ::testing::Values(DragCase{50, 200, 0.25}, DragCase{0, 200, 0}, DragCase{200, 200, 1},
                                           DragCase{-30, 200, 0}, DragCase{260, 200, 1},
                                           // Without a usable width the pointer's x is taken as it is.
                                           DragCase{0.4, 1, 0.4}, DragCase{0.4, 0, 0.4}, DragCase{5, 0, 1},
                                           DragCase{-2, 0.5, 0}));

TEST_P(DividerFraction, FollowsThePointerWithinTheArea)
{
    const DragCase& c = GetParam();
    EXPECT_DOUBLE_EQ(StageComparison::dividerFraction(c.x, c.width), c.expected);
}

} // namespace
} // namespace calipra

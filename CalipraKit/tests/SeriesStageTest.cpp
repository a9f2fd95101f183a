/*
 * Pins how series stages sort, compare and number onward, using stages built straight from labels.
 */
#include "CalipraKit/Records/SeriesStage.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

QList<SeriesStage> stages(const QStringList& labels)
{
    QList<SeriesStage> result;
    for (const QString& label : labels)
        result.append(SeriesStage{label});
    return result;
}

// Digits compare as a number, so T2 comes before T10, and t11 follows T10 because case is ignored.
TEST(StageOrder, NaturalAndCaseInsensitive)
{
    EXPECT_EQ(sortedStages(stages({"T10", "T2", "T1", "t11", "Retention"})),
              stages({"Retention", "T1", "T2", "T10", "t11"}));
}

// Equality is stricter than the sort order: labels differing only in case stay distinct stages.
TEST(StageEquality, IsCaseSensitive)
{
    EXPECT_NE(SeriesStage{"t1"}, SeriesStage::t1());
    EXPECT_EQ(SeriesStage{"T1"}, SeriesStage::t1());
}

struct NextLabelCase {
    QStringList known;
    QString expected;
};

class NextStageLabel : public ::testing::TestWithParam<NextLabelCase> { };

TEST_P(NextStageLabel, IsOneMoreThanTheLargestNumber)
{
    EXPECT_EQ(nextStageLabel(stages(GetParam().known)).rawValue, GetParam().expected);
}

// With no number to go by the answer is T3. X12 counts despite its prefix, giving T13, and T+6
// leads to T7.
INSTANTIATE_TEST_SUITE_P(Labels, NextStageLabel,
                         ::testing::Values(NextLabelCase{{}, "T3"}, NextLabelCase{{"T7"}, "T8"},
                                           NextLabelCase{{"Retention", "T"}, "T3"},
                                           NextLabelCase{{"T-3", "X12"}, "T13"},
                                           NextLabelCase{{"T4x", "T 5", "T+6"}, "T7"}));

} // namespace
} // namespace calipra

#include "Calipra/App/PhotoPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace calipra;

namespace {

struct TieCase {
    const char* name;
    QList<SlotScores> scores;
    // The slot each photo gets, in the order of `scores`.
    QList<ABOSlot> expected;
};

void PrintTo(const TieCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class PlacementTies : public testing::TestWithParam<TieCase> { };

// The same photos in the given order and in reverse land in the same slots: equal scores are not
// decided by the order of the list.
TEST_P(PlacementTies, EqualScoresAreDecidedByWhatElseEachPhotoCouldFill)
{
    QStringList paths;
    QList<std::optional<SlotScores>> scores;
    for (qsizetype photo = 0; photo < GetParam().scores.size(); ++photo) {
        paths.append(QStringLiteral("photo%1.jpg").arg(photo));
        scores.append(GetParam().scores[photo]);
    }
    const Series empty;

    for (const bool reversed : {false, true}) {
        QStringList orderedPaths = paths;
        QList<std::optional<SlotScores>> orderedScores = scores;
        if (reversed) {
            std::reverse(orderedPaths.begin(), orderedPaths.end());
            std::reverse(orderedScores.begin(), orderedScores.end());
        }

        const PlacementPlan placement = PhotoPlacement::plan(orderedPaths, orderedScores, empty, false);

        for (qsizetype photo = 0; photo < paths.size(); ++photo) {
            const auto import = std::find_if(placement.imports.cbegin(), placement.imports.cend(),
                                             [&](const auto& planned) { return planned.path == paths[photo]; });
            ASSERT_NE(import, placement.imports.cend()) << photo;
            EXPECT_EQ(import->slot, GetParam().expected[photo]) << "photo " << photo << (reversed ? " reversed" : "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Batches, PlacementTies,
                         testing::Values(
                             // Both photos score 0.8 for the right buccal view; the first could as well be a left one.
                             TieCase{"TheLessVersatilePhotoTakesTheSlot",
                                     {{{ABOSlot::buccalRight, 0.8}, {ABOSlot::buccalLeft, 0.79}},
                                      {{ABOSlot::buccalRight, 0.8}, {ABOSlot::buccalLeft, 0.1}}},
                                     {ABOSlot::buccalLeft, ABOSlot::buccalRight}},
                             TieCase{"AHigherScoreStillComesFirst",
                                     {{{ABOSlot::buccalRight, 0.9}, {ABOSlot::buccalLeft, 0.85}},
                                      {{ABOSlot::buccalRight, 0.8}, {ABOSlot::buccalLeft, 0.6}}},
                                     {ABOSlot::buccalRight, ABOSlot::buccalLeft}}),
                         [](const testing::TestParamInfo<TieCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// A photo goes into a slot only where it is likely to belong: one whose best slot is taken and whose
// next is doubtful, and one that is likely nowhere, wait in the tray, or stay out without the tray.
TEST(PhotoPlacement, PhotosBelowThePlacingScoreAreLeftForTheUser)
{
    const QStringList paths{"sure.jpg", "secondBest.jpg", "doubtful.jpg"};
    const QList<std::optional<SlotScores>> scores{
        SlotScores{{ABOSlot::buccalRight, 0.9}},
        SlotScores{{ABOSlot::buccalRight, 0.8}, {ABOSlot::buccalLeft, kPlacingScore - 0.01}},
        SlotScores{{ABOSlot::occlusalUpper, kPlacingScore - 0.01}, {ABOSlot::frontalRest, 0.2}},
    };

    for (const bool surplus : {false, true}) {
        const PlacementPlan placement = PhotoPlacement::plan(paths, scores, Series(), surplus);

        QList<PlacementPlan::Import> expected{{"sure.jpg", ABOSlot::buccalRight}};
        if (surplus)
            expected += {{"secondBest.jpg", std::nullopt}, {"doubtful.jpg", std::nullopt}};
        EXPECT_EQ(placement.imports, expected) << (surplus ? "with the tray" : "without the tray");
        EXPECT_EQ(placement.readable, 3);
    }
}

} // namespace

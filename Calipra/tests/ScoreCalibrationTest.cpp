#include "Calipra/Editing/ScoreCalibration.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace calipra;

namespace {

struct FitCase {
    const char* name;
    double slope;
    double offset;
};

class ScoreCalibrationFit : public testing::TestWithParam<FitCase> { };

// Scores whose rightness follows a known sigmoid, a hundred at each of nineteen scores: the fit finds
// that sigmoid again, whether the scores were too modest, too bold or right already.
TEST_P(ScoreCalibrationFit, RecoversTheSigmoidTheSamplesFollow)
{
    const ScoreCalibration truth{GetParam().slope, GetParam().offset};
    QList<ScoreCalibration::Sample> samples;
    for (int step = 1; step < 20; ++step) {
        const double score = step / 20.0;
        const int rights = int(std::lround(100 * truth(score)));
        for (int sample = 0; sample < 100; ++sample)
            samples.append({score, sample < rights});
    }

    const ScoreCalibration fit = ScoreCalibration::fitted(samples);

    EXPECT_NEAR(fit.slope, truth.slope, 0.1);
    EXPECT_NEAR(fit.offset, truth.offset, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Sigmoids, ScoreCalibrationFit,
                         testing::Values(FitCase{"TooModest", 2.0, 0.7}, FitCase{"TooBold", 0.5, -0.3},
                                         FitCase{"AlreadyProbabilities", 1.0, 0.0}),
                         [](const testing::TestParamInfo<FitCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// Samples that are all right (or all wrong) say nothing about how sure a score should be.
TEST(ScoreCalibration, WithoutBothRightAndWrongSamplesTheScoresStay)
{
    for (const bool right : {true, false}) {
        const ScoreCalibration fit = ScoreCalibration::fitted({{0.3, right}, {0.9, right}});
        EXPECT_EQ(fit.slope, 1.0);
        EXPECT_EQ(fit.offset, 0.0);
    }
}

// Calibrating keeps the order of a photo's scores and stays a probability at 0 and 1.
TEST(ScoreCalibration, KeepsTheBestSlotAndStaysWithinZeroAndOne)
{
    const ScoreCalibration calibration = ScoreCalibration::learned();
    const SlotScores scores{{ABOSlot::buccalLeft, 0.45},
                            {ABOSlot::intraoralFrontal, 0.4},
                            {ABOSlot::buccalRight, 0.0},
                            {ABOSlot::occlusalUpper, 1.0}};

    const SlotScores calibrated = calibration(scores);

    EXPECT_EQ(calibrated.keys(), scores.keys());
    EXPECT_GT(calibrated.value(ABOSlot::buccalLeft), calibrated.value(ABOSlot::intraoralFrontal));
    EXPECT_GE(calibrated.value(ABOSlot::buccalRight), 0.0);
    EXPECT_LT(calibrated.value(ABOSlot::buccalRight), 1e-3);
    EXPECT_LE(calibrated.value(ABOSlot::occlusalUpper), 1.0);
    EXPECT_GT(calibrated.value(ABOSlot::occlusalUpper), 0.999);
}

} // namespace

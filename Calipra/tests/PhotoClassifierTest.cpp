#include "SamplePhotos.h"
#include "TestModelFolder.h"

#include "Calipra/Editing/PhotoClassifier.h"
#include "Calipra/Editing/SlotClassifierModel.h"

#include <gtest/gtest.h>

using namespace calipra;

namespace {

QImage filled(Qt::GlobalColor colour)
{
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

struct ModelCase {
    const char* name;
    QStringList labels;
    Qt::GlobalColor colour;
    SlotScores expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ModelCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class PhotoClassifierModel : public testing::TestWithParam<ModelCase> {};

TEST_P(PhotoClassifierModel, MapsLabelsToSlotsWithTheirBestScores)
{
    TestModelFolder folder;
    ASSERT_TRUE(folder.create(GetParam().labels));
    const auto model = SlotClassifierModel::load(folder.path());
    ASSERT_NE(model, nullptr);

    const SlotScores scores = PhotoClassifier::slotScores(filled(GetParam().colour), model.get());

    EXPECT_EQ(scores.keys(), GetParam().expected.keys());
    for (auto expected = GetParam().expected.cbegin(); expected != GetParam().expected.cend(); ++expected)
        EXPECT_NEAR(scores.value(expected.key()), expected.value(), 1e-6) << rawValue(expected.key()).toStdString();
}

// The model's outputs are 0.7, 0.2, the red mean and the blue mean of the photo.
INSTANTIATE_TEST_SUITE_P(
    Labels, PhotoClassifierModel,
    testing::Values(
        // "Frontal_Rest" differs from "frontal_rest" only in case and is ignored despite its 1.0; the later,
        // lower "intraoral left view" does not lower the earlier score.
        ModelCase{"OnlyExactLabelsCount",
                  {"intraoral left view", "intraoral right view", "intraoral left view", "Frontal_Rest"},
                  Qt::blue,
                  {{ABOSlot::buccalLeft, 0.7}, {ABOSlot::buccalRight, 0.2}}},
        ModelCase{"ALaterHigherScoreForTheSameSlotWins",
                  {"profile_left", "frontal_smiling", "profile_left", "intraoral upper occlusal"},
                  Qt::red,
                  {{ABOSlot::profileLeft, 1.0}, {ABOSlot::frontalSmiling, 0.2}, {ABOSlot::occlusalUpper, 0.0}}}),
    [](const testing::TestParamInfo<ModelCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(PhotoClassifierModelFallback, OnlyUnknownLabelsLeaveTheDecisionToTheFaces)
{
    TestModelFolder folder;
    ASSERT_TRUE(folder.create({"cat", "Profile_Right", "frontal rest", "intraoral_centric"}));
    const auto model = SlotClassifierModel::load(folder.path());
    ASSERT_NE(model, nullptr);
    const QImage portrait = samplePhotos::astronaut();
    const QImage noFace = samplePhotos::cat();
    ASSERT_FALSE(portrait.isNull());
    ASSERT_FALSE(noFace.isNull());

    EXPECT_EQ(PhotoClassifier::slotScores(portrait, model.get()), (SlotScores{{ABOSlot::frontalRest, 0.65}}));
    EXPECT_EQ(PhotoClassifier::slotScores(noFace, model.get()), (SlotScores{{ABOSlot::intraoralFrontal, 0.45}}));
}

TEST(PhotoClassifierModelFallback, ANullImageHasNoScores)
{
    TestModelFolder folder;
    ASSERT_TRUE(folder.create({"frontal_rest", "b", "c", "d"}));
    const auto model = SlotClassifierModel::load(folder.path());
    ASSERT_NE(model, nullptr);

    EXPECT_TRUE(PhotoClassifier::slotScores(QImage(), model.get()).isEmpty());
    EXPECT_TRUE(PhotoClassifier::slotScores(QImage(), nullptr).isEmpty());
}

TEST(PhotoClassifierFaces, RealPhotosWithoutAModel)
{
    const QImage portrait = samplePhotos::astronaut();
    const QImage noFace = samplePhotos::coffee();
    ASSERT_FALSE(portrait.isNull());
    ASSERT_FALSE(noFace.isNull());

    EXPECT_EQ(PhotoClassifier::slotScores(portrait, nullptr), (SlotScores{{ABOSlot::frontalRest, 0.65}}));
    EXPECT_EQ(PhotoClassifier::slotScores(noFace, nullptr), (SlotScores{{ABOSlot::intraoralFrontal, 0.45}}));
}

FaceObservation face(double width, double height, std::optional<double> yaw = std::nullopt)
{
    return FaceObservation{QRectF(0.1, 0.2, width, height), std::nullopt, yaw};
}

struct HeuristicCase {
    const char* name;
    QList<FaceObservation> faces;
    PhotoClassification expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const HeuristicCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class PhotoClassifierHeuristic : public testing::TestWithParam<HeuristicCase> {};

TEST_P(PhotoClassifierHeuristic, ChoosesBySizeAndTurnOfTheLargestFace)
{
    EXPECT_EQ(PhotoClassifier::heuristic(GetParam().faces), GetParam().expected);
}

const PhotoClassification intraoral{ABOSlot::intraoralFrontal, 0.45};
const PhotoClassification frontal{ABOSlot::frontalRest, 0.65};
const PhotoClassification profile{ABOSlot::profileRight, 0.85};

INSTANTIATE_TEST_SUITE_P(
    Faces, PhotoClassifierHeuristic,
    testing::Values(
        HeuristicCase{"NoFace", {}, intraoral},
        // 0.25 × 0.12 is exactly 0.03 in binary floating point too.
        HeuristicCase{"ExactlyThreePercentIsSmall", {face(0.25, 0.12)}, intraoral},
        HeuristicCase{"JustOverThreePercent", {face(0.25, 0.1201)}, frontal},
        HeuristicCase{"LargeFaceWithoutYaw", {face(0.4, 0.4)}, frontal},
        HeuristicCase{"YawOfExactlyHalfIsFrontal", {face(0.4, 0.4, 0.5)}, frontal},
        HeuristicCase{"TurnedRight", {face(0.4, 0.4, 0.51)}, profile},
        HeuristicCase{"TurnedLeftIsStillProfileRight", {face(0.4, 0.4, -0.9)}, profile},
        HeuristicCase{"SmallTurnedFaceIsIntraoral", {face(0.1, 0.1, 1.2)}, intraoral},
        HeuristicCase{"LargestFaceDecides", {face(0.2, 0.2, 1.0), face(0.4, 0.4, 0.0)}, frontal},
        HeuristicCase{"OnATieTheFirstFaceDecides", {face(0.3, 0.3, 1.0), face(0.3, 0.3)}, profile},
        HeuristicCase{"OnATieTheFirstFaceDecidesEitherWay", {face(0.3, 0.3), face(0.3, 0.3, 1.0)}, frontal}),
    [](const testing::TestParamInfo<HeuristicCase>& testInfo) { return std::string(testInfo.param.name); });

} // namespace

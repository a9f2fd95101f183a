/*
 * Checks how a classifier model's labelled outputs become scores per photo slot, and what happens
 * when the model cannot help. Each test writes a small model folder with four labels, loads it and
 * hands it to the classifier together with a photo. A plain coloured photo makes the outputs
 * predictable, while the fallback tests compare the result with the one obtained without a model.
 */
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
    // Exactly the slots that must be scored. For the red photo the outputs are 0.7, 0.2, 1.0 and
    // 0.0: profile_left gets 0.7 first and 1.0 later, so 1.0 stays, and the upper occlusal slot is
    // still listed with its 0.0.
    SlotScores expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ModelCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class PhotoClassifierModel : public testing::TestWithParam<ModelCase> { };

TEST_P(PhotoClassifierModel, MapsLabelsToSlotsWithTheirBestScores)
{
    TestModelFolder folder;
    ASSERT_TRUE(folder.create(GetParam().labels));
    const auto model = SlotClassifierModel::load(folder.path());
    ASSERT_NE(model, nullptr);

    const SlotScores scores = PhotoClassifier::slotScores(filled(GetParam().colour), model.get());

    // The keys are compared first because value() gives 0.0 for a missing key, which would pass
    // for a slot expected to score 0.0.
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

// None of the four labels matches: one differs in case, one has a space for an underscore and the
// others name no slot. The scores must then equal those made without a model, which cover each
// photo slot.
TEST(PhotoClassifierModelFallback, OnlyUnknownLabelsLeaveTheDecisionToThePhotoItself)
{
    TestModelFolder folder;
    ASSERT_TRUE(folder.create({"cat", "Profile_Right", "frontal rest", "intraoral_centric"}));
    const auto model = SlotClassifierModel::load(folder.path());
    ASSERT_NE(model, nullptr);
    const QImage portrait = samplePhotos::astronaut();
    ASSERT_FALSE(portrait.isNull());

    const SlotScores scores = PhotoClassifier::slotScores(portrait, model.get());

    EXPECT_EQ(scores, PhotoClassifier::slotScores(portrait, nullptr));
    EXPECT_EQ(scores.size(), ABOSlots::photoSlots().size());
}

// An empty result is wanted on both paths, so a null image must not reach the fallback that scores
// each slot.
TEST(PhotoClassifierModelFallback, ANullImageHasNoScores)
{
    TestModelFolder folder;
    ASSERT_TRUE(folder.create({"frontal_rest", "b", "c", "d"}));
    const auto model = SlotClassifierModel::load(folder.path());
    ASSERT_NE(model, nullptr);

    EXPECT_TRUE(PhotoClassifier::slotScores(QImage(), model.get()).isEmpty());
    EXPECT_TRUE(PhotoClassifier::slotScores(QImage(), nullptr).isEmpty());
}

} // namespace

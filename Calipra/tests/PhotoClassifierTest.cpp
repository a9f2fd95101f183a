#include "SamplePhotos.h"
#include "TestModelFolder.h"

#include "Calipra/Editing/PhotoClassifier.h"
#include "Calipra/Editing/SlotClassifierModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

using namespace calipra;

namespace {

// A real intraoral photo cut to the test model's aspect, so that the model sees all of it.
QImage intraoralPhoto()
{
    const QImage photo(QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/intraoral/patient1-buccalLeft.png"));
    return photo.copy(0, photo.height() / 2 - photo.width() / 4, photo.width(), photo.width() / 2);
}

// What the test model's last two outputs read: the mean red and blue of the photo at its input size.
std::pair<double, double> redAndBlue(const QImage& photo)
{
    const QImage seen = photo.scaled(32, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double red = 0, blue = 0;
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            red += qRed(seen.pixel(x, y)) / 255.0;
            blue += qBlue(seen.pixel(x, y)) / 255.0;
        }
    }
    const double pixels = seen.width() * seen.height();
    return {red / pixels, blue / pixels};
}

struct ModelCase {
    const char* name;
    QStringList labels;
    // The model's score per slot from the photo's mean red and blue.
    std::function<SlotScores(double red, double blue)> expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ModelCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class PhotoClassifierModel : public testing::TestWithParam<ModelCase> { };

// The model's scores, weighed by the odds the photo's teeth give it of being a clinical photo (the sum of
// its cold-start scores).
TEST_P(PhotoClassifierModel, MapsLabelsToSlotsWithTheirBestScores)
{
    TestModelFolder folder;
    ASSERT_TRUE(folder.create(GetParam().labels));
    const auto model = SlotClassifierModel::load(folder.path());
    ASSERT_NE(model, nullptr);
    const QImage photo = intraoralPhoto();
    ASSERT_FALSE(photo.isNull());
    const SlotScores coldStart = PhotoClassifier::slotScores(photo, nullptr);
    const double clinical = std::accumulate(coldStart.cbegin(), coldStart.cend(), 0.0);
    ASSERT_GT(clinical, 0.9);
    const auto [red, blue] = redAndBlue(photo);

    const SlotScores scores = PhotoClassifier::slotScores(photo, model.get());

    const SlotScores expected = GetParam().expected(red, blue);
    EXPECT_EQ(scores.keys(), expected.keys());
    for (auto slot = expected.cbegin(); slot != expected.cend(); ++slot)
        EXPECT_NEAR(scores.value(slot.key()), slot.value() * clinical, 1e-3) << rawValue(slot.key()).toStdString();
}

// The model's outputs are 0.7, 0.2, the red mean and the blue mean of the photo.
INSTANTIATE_TEST_SUITE_P(
    Labels, PhotoClassifierModel,
    testing::Values(
        // "Frontal_Rest" differs from "frontal_rest" only in case and is ignored; the later, lower
        // "intraoral left view" (the red mean) does not lower the earlier score.
        ModelCase{"OnlyExactLabelsCount",
                  {"intraoral left view", "intraoral right view", "intraoral left view", "Frontal_Rest"},
                  [](double red, double) {
                      return SlotScores{{ABOSlot::buccalLeft, std::max(0.7, red)}, {ABOSlot::buccalRight, 0.2}};
                  }},
        ModelCase{"ALaterHigherScoreForTheSameSlotWins",
                  {"frontal_smiling", "profile_left", "profile_left", "intraoral upper occlusal"},
                  [](double red, double blue) {
                      EXPECT_GT(red, 0.2) << "the red mean must outbid the earlier score";
                      return SlotScores{{ABOSlot::frontalSmiling, 0.7},
                                        {ABOSlot::profileLeft, std::max(0.2, red)},
                                        {ABOSlot::occlusalUpper, blue}};
                  }}),
    [](const testing::TestParamInfo<ModelCase>& testInfo) { return std::string(testInfo.param.name); });

// Whatever view the model sees in them, pictures that are no clinical photo are left for the user.
TEST(PhotoClassifierModelAbstains, APictureThatIsNoClinicalPhotoIsLikelyNowhere)
{
    TestModelFolder folder;
    ASSERT_TRUE(folder.create({"intraoral left view", "frontal_rest", "profile_left", "intraoral upper occlusal"}));
    const auto model = SlotClassifierModel::load(folder.path());
    ASSERT_NE(model, nullptr);
    for (const QImage& picture : {samplePhotos::coffee(), samplePhotos::cat()}) {
        ASSERT_FALSE(picture.isNull());
        const SlotScores scores = PhotoClassifier::slotScores(picture, model.get());
        ASSERT_FALSE(scores.isEmpty());
        EXPECT_LT(scores.value(*bestSlot(scores)), kPlacingScore);
    }
}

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

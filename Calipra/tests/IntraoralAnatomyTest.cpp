/*
 * Checks that real intraoral photos of two patients are still recognised after being mirrored,
 * turned, cropped or relit. viewCases() pairs each view with the changes it should withstand; for
 * each pair the test loads the photo, applies the change, scores the result and expects the
 * original view to come out best.
 */
#include "TransformedPhotos.h"

#include "Calipra/App/PhotoIntake.h"
#include "Calipra/Editing/PhotoClassifier.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include <gtest/gtest.h>

using namespace calipra;
using transformedPhotos::Change;

namespace {

// The view serves twice: it picks the photo to load and is the answer expected after the change.
struct ViewCase {
    int patient;
    ABOSlot view;
    Change change;
};

// Decodes at the size the app uses for analysis. A file that can't be read gives a null image,
// which the test rejects before scoring.
QImage realView(int patient, ABOSlot view)
{
    const QString path
        = QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/intraoral/patient%1-%2.png").arg(patient).arg(rawValue(view));
    return ImageCodec::decodeDownsampled(path, PhotoIntake::kAnalysisPixelSize).value_or(QImage());
}

class IntraoralAnatomy : public testing::TestWithParam<ViewCase> { };

// The cold start reads each view from the anatomy it shows, not from the way the photo is held or lit:
// an occlusal view stays upper or lower whichever way the practice turns or mirrors it, and a buccal
// view keeps its side when turned upside down.
TEST_P(IntraoralAnatomy, TheViewSurvivesTheChange)
{
    const QImage photo = realView(GetParam().patient, GetParam().view);
    ASSERT_FALSE(photo.isNull());

    const SlotScores scores
        = PhotoClassifier::slotScores(transformedPhotos::changed(photo, GetParam().change), nullptr);

    EXPECT_EQ(bestSlot(scores), GetParam().view);
}

QList<ViewCase> viewCases()
{
    QList<ViewCase> cases;
    // Adds each change once per patient, so the four changes of buccalLeft make eight cases.
    const auto add = [&](ABOSlot view, std::initializer_list<Change> changes) {
        for (const int patient : {1, 2}) {
            for (const Change change : changes)
                cases.append({patient, view, change});
        }
    };
    const auto allChanges
        = {Change::none,        Change::mirroredSideways, Change::upsideDown, Change::turnedHalfWay, Change::turnedLeft,
           Change::turnedRight, Change::cropped,          Change::darker,     Change::brighter};
    add(ABOSlot::occlusalUpper, allChanges);
    add(ABOSlot::occlusalLower, allChanges);
    add(ABOSlot::intraoralFrontal,
        {Change::none, Change::mirroredSideways, Change::upsideDown, Change::turnedHalfWay, Change::brighter});
    // Sideways mirroring is left out for the buccal views, because it makes one side look like the
    // other and the expected slot would no longer hold.
    add(ABOSlot::buccalLeft, {Change::none, Change::upsideDown, Change::darker, Change::brighter});
    add(ABOSlot::buccalRight, {Change::none, Change::upsideDown, Change::darker, Change::brighter});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Shared, IntraoralAnatomy, testing::ValuesIn(viewCases()),
                         [](const testing::TestParamInfo<ViewCase>& testInfo) {
                             // Test names must be unique within the suite; patient, view and
                             // change together occur only once in the list.
                             return "Patient" + std::to_string(testInfo.param.patient)
                                    + rawValue(testInfo.param.view).toStdString()
                                    + transformedPhotos::name(testInfo.param.change);
                         });

} // namespace

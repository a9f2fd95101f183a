#include "Calipra/Editing/SlotExamples.h"
#include "Calipra/App/PhotoIntake.h"
#include "Calipra/App/PhotoPlacement.h"
#include "Calipra/Editing/PhotoClassifier.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include "TransformedPhotos.h"

#include <gtest/gtest.h>

using namespace calipra;

namespace {

// A practice's way of taking a view that the cold start does not expect.
enum class Habit { asTaken, mirroredSideways, cameraUpright };

QImage intraoralPhoto(int patient, ABOSlot slot, Habit habit)
{
    const QString path
        = QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/intraoral/patient%1-%2.png").arg(patient).arg(rawValue(slot));
    const QImage photo = ImageCodec::decodeDownsampled(path, PhotoIntake::kAnalysisPixelSize).value_or(QImage());
    switch (habit) {
    case Habit::mirroredSideways:
        return photo.mirrored(true, false);
    case Habit::cameraUpright:
        return photo.transformed(QTransform().rotate(90));
    case Habit::asTaken:
        break;
    }
    return photo;
}

const QList<ABOSlot> intraoralViews{ABOSlot::intraoralFrontal, ABOSlot::buccalRight, ABOSlot::buccalLeft,
                                    ABOSlot::occlusalUpper, ABOSlot::occlusalLower};

struct Placed {
    int right = 0;
    int wrong = 0;
};

// How many of the patient's five views, taken the practice's way and sorted as one batch into an empty
// series, land in their own slot and in another; the rest wait in the tray.
Placed placed(int patient, Habit habit, const SlotExamples& examples)
{
    QStringList paths;
    QList<std::optional<SlotScores>> scores;
    for (const ABOSlot view : intraoralViews) {
        const QImage photo = intraoralPhoto(patient, view, habit);
        const SlotScores coldStart = PhotoClassifier::slotScores(photo, nullptr);
        paths.append(rawValue(view));
        scores.append(examples.combine(coldStart, PhotoFeatures::of(photo, coldStart)));
    }
    Placed counts;
    for (const PlacementPlan::Import& import : PhotoPlacement::plan(paths, scores, Series(), false).imports)
        ++(import.slot && rawValue(*import.slot) == import.path ? counts.right : counts.wrong);
    return counts;
}

class LearningFromFiledPhotos : public testing::TestWithParam<Habit> { };

// The practice files the first patient's five intraoral views, taken its way; the second patient's
// series, taken the same way, then lands in its slots or waits in the tray, never in a wrong slot.
// Mirrored buccal views and upside-down occlusal views fool the cold start, which expects them the
// usual way round.
TEST_P(LearningFromFiledPhotos, ThePracticesOwnHabitsWinOverTheColdStart)
{
    SlotExamples examples;
    for (const ABOSlot view : intraoralViews) {
        const QImage filed = intraoralPhoto(1, view, GetParam());
        ASSERT_FALSE(filed.isNull());
        examples.add(view, PhotoFeatures::of(filed, PhotoClassifier::slotScores(filed, nullptr)));
    }

    const Placed learned = placed(2, GetParam(), examples);
    EXPECT_EQ(learned.wrong, 0);
    EXPECT_GE(learned.right, 3);
    if (GetParam() != Habit::asTaken) {
        EXPECT_GT(placed(2, GetParam(), SlotExamples()).wrong, 0) << "the cold start already knew this habit";
    }
}

INSTANTIATE_TEST_SUITE_P(Practices, LearningFromFiledPhotos, testing::Values(Habit::asTaken, Habit::mirroredSideways),
                         [](const testing::TestParamInfo<Habit>& testInfo) {
                             return std::string(testInfo.param == Habit::asTaken ? "AsTaken" : "BuccalThroughAMirror");
                         });

// Six cases of one practice: the same views as another day's hand, lens and flash would give them.
const QList<transformedPhotos::Change> practiceCases{
    transformedPhotos::Change::none,    transformedPhotos::Change::turnedLeft, transformedPhotos::Change::turnedRight,
    transformedPhotos::Change::cropped, transformedPhotos::Change::darker,     transformedPhotos::Change::brighter};

struct Sorted {
    int coldStartRight = 0;
    int learntRight = 0;
};

// The top slot of each of the patient's views in each case, without and with the examples.
Sorted sortCases(int patient, Habit habit, const SlotExamples& examples)
{
    Sorted sorted;
    for (const ABOSlot view : intraoralViews) {
        const QImage photo = intraoralPhoto(patient, view, habit);
        for (const transformedPhotos::Change change : practiceCases) {
            const QImage changed = transformedPhotos::changed(photo, change);
            const SlotScores coldStart = PhotoClassifier::slotScores(changed, nullptr);
            sorted.coldStartRight += bestSlot(coldStart) == view ? 1 : 0;
            sorted.learntRight
                += bestSlot(examples.combine(coldStart, PhotoFeatures::of(changed, coldStart))) == view ? 1 : 0;
        }
    }
    return sorted;
}

class LearningAPractice : public testing::TestWithParam<Habit> { };

// The practice has filed six cases of the first patient its way; the second patient's six cases, taken
// the same way, are each sorted alone. The cold start misreads the habit; the examples teach it, and
// they tell whether the practice files its buccal views mirrored.
TEST_P(LearningAPractice, FiledCasesTeachWhatTheColdStartGetsWrong)
{
    SlotExamples examples;
    for (const ABOSlot view : intraoralViews) {
        const QImage photo = intraoralPhoto(1, view, GetParam());
        ASSERT_FALSE(photo.isNull());
        for (const transformedPhotos::Change change : practiceCases) {
            const QImage filed = transformedPhotos::changed(photo, change);
            examples.add(view, PhotoFeatures::of(filed, PhotoClassifier::slotScores(filed, nullptr)));
        }
    }

    const Sorted sorted = sortCases(2, GetParam(), examples);

    const int photos = int(intraoralViews.size() * practiceCases.size());
    EXPECT_LE(sorted.coldStartRight, photos * 6 / 10) << "the cold start already knew this habit";
    EXPECT_GE(sorted.learntRight, photos * 8 / 10);
    if (GetParam() == Habit::mirroredSideways) {
        EXPECT_TRUE(examples.buccalsMirrored());
    }
}

INSTANTIATE_TEST_SUITE_P(Practices, LearningAPractice, testing::Values(Habit::mirroredSideways, Habit::cameraUpright),
                         [](const testing::TestParamInfo<Habit>& testInfo) {
                             return std::string(testInfo.param == Habit::mirroredSideways ? "BuccalThroughAMirror"
                                                                                          : "CameraUpright");
                         });

// A practice that files its buccal views as the camera sees them is not taken for one that mirrors them.
TEST(SlotExamples, BuccalViewsFiledAsTakenAreNotMirrored)
{
    SlotExamples examples;
    for (const int patient : {1, 2}) {
        for (const ABOSlot view : {ABOSlot::buccalRight, ABOSlot::buccalLeft}) {
            const QImage filed = intraoralPhoto(patient, view, Habit::asTaken);
            examples.add(view, PhotoFeatures::of(filed, PhotoClassifier::slotScores(filed, nullptr)));
        }
    }

    EXPECT_FALSE(examples.buccalsMirrored());
}

TEST(SlotExamples, WithoutExamplesTheColdStartStandsAndRadiographsTeachNothing)
{
    const SlotScores coldStart{{ABOSlot::buccalLeft, 0.7}, {ABOSlot::buccalRight, 0.3}};
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::red);
    SlotExamples examples;
    examples.add(ABOSlot::panoramic, PhotoFeatures::of(photo, coldStart));
    examples.add(ABOSlot::buccalRight, PhotoFeatures{});

    EXPECT_EQ(examples.size(), 0);
    EXPECT_EQ(examples.combine(coldStart, PhotoFeatures::of(photo, coldStart)), coldStart);
}

} // namespace

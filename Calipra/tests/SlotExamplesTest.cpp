#include "Calipra/Editing/SlotExamples.h"
#include "Calipra/App/PhotoIntake.h"
#include "Calipra/App/PhotoPlacement.h"
#include "Calipra/Editing/PhotoClassifier.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include <gtest/gtest.h>

using namespace calipra;

namespace {

// A practice's way of taking a view that the cold start does not expect.
enum class Habit { asTaken, mirroredSideways, upsideDown };

QImage intraoralPhoto(int patient, ABOSlot slot, Habit habit)
{
    const QString path
        = QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/intraoral/patient%1-%2.png").arg(patient).arg(rawValue(slot));
    const QImage photo = ImageCodec::decodeDownsampled(path, PhotoIntake::kAnalysisPixelSize).value_or(QImage());
    switch (habit) {
    case Habit::mirroredSideways:
        return photo.mirrored(true, false);
    case Habit::upsideDown:
        return photo.mirrored(false, true);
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

INSTANTIATE_TEST_SUITE_P(Practices, LearningFromFiledPhotos,
                         testing::Values(Habit::asTaken, Habit::mirroredSideways, Habit::upsideDown),
                         [](const testing::TestParamInfo<Habit>& testInfo) {
                             return std::string(testInfo.param == Habit::asTaken            ? "AsTaken"
                                                : testInfo.param == Habit::mirroredSideways ? "BuccalThroughAMirror"
                                                                                            : "OcclusalUpsideDown");
                         });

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

#include "SamplePhotos.h"

#include "Calipra/App/PhotoIntake.h"
#include "Calipra/Editing/ColdStartScores.h"
#include "Calipra/Editing/FaceDetector.h"
#include "Calipra/Editing/PhotoClassifier.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include "CalipraKit/tests/support/CaseName.h"
#include "CalipraKit/tests/support/RadiographPictures.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

using namespace calipra;

namespace {

using test::PrintTo;

QString realPhoto(const QString& name)
{
    return QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/") + name;
}

// The slot a real photo's file name ends with, "patient1-buccalLeft.png" → buccalLeft.
std::optional<ABOSlot> slotOfName(const QString& name)
{
    return ABOSlots::fromRawValue(QFileInfo(name).completeBaseName().section(QLatin1Char('-'), -1));
}

class RealPhotoSlots : public testing::TestWithParam<const char*> { };

// Intraoral views of two patients and a camera's frontal view, decoded as auto-sorting decodes them
// and without a trained model: each one's best slot is the slot it was taken for.
TEST_P(RealPhotoSlots, TheBestScoreIsTheSlotThePhotoWasTakenFor)
{
    const QString name = QString::fromLatin1(GetParam());
    const std::optional<QImage> photo = ImageCodec::decodeDownsampled(realPhoto(name), PhotoIntake::kAnalysisPixelSize);
    ASSERT_TRUE(photo) << GetParam();

    const SlotScores scores = PhotoClassifier::slotScores(*photo, nullptr);

    EXPECT_EQ(bestSlot(scores), slotOfName(name)) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Shared, RealPhotoSlots,
    testing::Values("camera-nikon-d90-intraoralFrontal.jpg", "intraoral/patient1-buccalLeft.png",
                    "intraoral/patient1-buccalRight.png", "intraoral/patient1-intraoralFrontal.png",
                    "intraoral/patient1-occlusalLower.png", "intraoral/patient1-occlusalUpper.png",
                    "intraoral/patient2-buccalLeft.png", "intraoral/patient2-buccalRight.png",
                    "intraoral/patient2-intraoralFrontal.png", "intraoral/patient2-occlusalLower.png",
                    "intraoral/patient2-occlusalUpper.png"),
    [](const testing::TestParamInfo<const char*>& testInfo) {
        std::string name = QFileInfo(QString::fromLatin1(testInfo.param)).completeBaseName().toStdString();
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// The astronaut smiles with her teeth showing; with the mouth covered in the colour of her chin she
// is at rest.
TEST(ColdStartScores, TellsASmileFromAFaceAtRest)
{
    const QImage smiling = samplePhotos::astronaut();
    ASSERT_FALSE(smiling.isNull());
    const QList<FaceObservation> faces = FaceDetector::detectFaces(smiling);
    ASSERT_EQ(faces.size(), 1);
    QImage atRest = smiling.convertToFormat(QImage::Format_RGB32);
    const QPointF mouth = faces.first().keypoints->mouth;
    const QPoint mouthPixel(int(mouth.x() * atRest.width()), int((1 - mouth.y()) * atRest.height()));
    QPainter(&atRest).fillRect(QRect(mouthPixel - QPoint(30, 12), QSize(60, 24)),
                               atRest.pixelColor(mouthPixel + QPoint(0, 22)));

    EXPECT_EQ(bestSlot(PhotoClassifier::slotScores(smiling, nullptr)), ABOSlot::frontalSmiling);
    EXPECT_EQ(bestSlot(PhotoClassifier::slotScores(atRest, nullptr)), ABOSlot::frontalRest);
}

// Every photographic slot of a photo gets a score and no radiograph slot is proposed; the scores add up
// to the odds that it is a clinical photo at all, near 1 for a portrait and a mouth.
TEST(ColdStartScores, ScoresEveryPhotographicSlotWithTheOddsOfAClinicalPhoto)
{
    for (const QImage& photo : {samplePhotos::astronaut(), QImage(realPhoto("intraoral/patient1-buccalLeft.png"))}) {
        ASSERT_FALSE(photo.isNull());
        const SlotScores scores = PhotoClassifier::slotScores(photo, nullptr);
        EXPECT_EQ(scores.keys(), ABOSlots::photoSlots());
        EXPECT_NEAR(std::accumulate(scores.cbegin(), scores.cend(), 0.0), 1.0, 0.05);
    }
}

// Pictures that are neither a face, a mouth nor an X-ray, a grey one among them: no slot is likely
// enough to take them, none of them is an X-ray, and so auto-sort leaves them in the tray.
TEST(ColdStartScores, APictureThatIsNoClinicalPhotoIsLikelyNowhere)
{
    for (const char* name : {"coffee.png", "chelsea.png", "rocket.jpg", "coins.png", "moon.png", "horse.png"}) {
        const QImage picture(samplePhotos::path(name));
        ASSERT_FALSE(picture.isNull()) << name;
        for (const QImage& shown : {picture, picture.mirrored(true, false)}) {
            const SlotScores scores = PhotoClassifier::slotScores(shown, nullptr);
            ASSERT_FALSE(scores.isEmpty()) << name;
            EXPECT_LT(scores.value(*bestSlot(scores)), kPlacingScore)
                << name << " " << rawValue(*bestSlot(scores)).toStdString();
        }
    }
}

struct RadiographCase {
    std::string name;
    QImage picture;
    ABOSlot expected;
};

void PrintTo(const RadiographCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class Radiographs : public testing::TestWithParam<RadiographCase> { };

// An X-ray is scored for the radiograph slots alone, likely enough to be placed in its own: however it
// faces, turned by a hand that laid it crooked on the scanner, exposed lighter or darker, small or large.
TEST_P(Radiographs, GoOnlyToTheirOwnRadiographSlot)
{
    const SlotScores scores = PhotoClassifier::slotScores(GetParam().picture, nullptr);

    EXPECT_EQ(scores.keys(), (QList<ABOSlot>{ABOSlot::panoramic, ABOSlot::ceph}));
    EXPECT_EQ(bestSlot(scores), GetParam().expected);
    EXPECT_GE(scores.value(GetParam().expected), kPlacingScore);
}

QImage exposed(const QImage& picture, double gamma)
{
    QImage result = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const int level = int(std::lround(255 * std::pow(qRed(row[x]) / 255.0, gamma)));
            row[x] = qRgb(level, level, level);
        }
    }
    return result;
}

QList<RadiographCase> radiographCases()
{
    using namespace radiographPictures;
    QList<RadiographCase> cases;
    for (const auto& [name, picture, slot] : {std::tuple{"Panoramic", panoramic(), ABOSlot::panoramic},
                                              std::tuple{"Cephalogram", cephalogram(), ABOSlot::ceph}}) {
        const std::string base = name;
        const auto add = [&](const std::string& variant, const QImage& image) {
            cases.append({base + variant, image, slot});
        };
        add("", picture);
        add("Mirrored", picture.mirrored(true, false));
        add("TurnedLeft", turned(picture, -15));
        add("TurnedRight", turned(picture, 15));
        add("Lighter", exposed(picture, 0.7));
        add("Darker", exposed(picture, 1.4));
        add("Small", picture.scaledToWidth(400, Qt::SmoothTransformation));
        add("Grayscale8", picture.convertToFormat(QImage::Format_Grayscale8));
    }
    // A cephalogram on wide film, as wide as a panoramic: its spine tells it apart.
    const QImage wideCephalogram = radiographPictures::cephalogram(1400, 780);
    cases.append({"WideCephalogram", wideCephalogram, ABOSlot::ceph});
    cases.append(
        {"WideCephalogramMirroredAndTurned", turned(wideCephalogram.mirrored(true, false), 12), ABOSlot::ceph});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Drawn, Radiographs, testing::ValuesIn(radiographCases()),
                         [](const testing::TestParamInfo<RadiographCase>& testInfo) { return testInfo.param.name; });

// The vertebral bodies stack down one column below a cephalogram's skull, however it is turned or
// exposed; a panoramic's columns cross a tooth and the jaw at most.
TEST(RadiographMeasures, TheCervicalSpineStacksItsVerticalBandsOnlyOnACephalogram)
{
    using namespace radiographPictures;
    for (const auto& [picture, cephalogramShown] :
         {std::pair{cephalogram(), true}, std::pair{turned(cephalogram(), -15), true},
          std::pair{exposed(cephalogram().mirrored(true, false), 1.4), true}, std::pair{panoramic(), false},
          std::pair{turned(panoramic(), 15), false}, std::pair{exposed(panoramic(), 0.7), false}}) {
        const int bands = RadiographMeasures::of(picture).stackedBands;
        if (cephalogramShown)
            EXPECT_GE(bands, 4);
        else
            EXPECT_LE(bands, 3);
    }
}

// Black-and-white photos are still photos: a photographer at his camera, a portrait.
TEST(ColdStartScores, AGreyPhotoIsNoRadiograph)
{
    for (const QImage& photo :
         {samplePhotos::cameraman(), samplePhotos::astronaut().convertToFormat(QImage::Format_Grayscale8)}) {
        const SlotScores scores = PhotoClassifier::slotScores(photo, nullptr);
        EXPECT_FALSE(scores.contains(ABOSlot::panoramic));
        EXPECT_FALSE(scores.contains(ABOSlot::ceph));
    }
}

struct FaceCase {
    const char* name;
    double yaw;
    double teethShowing;
    ABOSlot expected;
};

class ExtraoralShares : public testing::TestWithParam<FaceCase> { };

TEST_P(ExtraoralShares, TurnDirectionAndTeethChooseTheView)
{
    FaceObservation face;
    face.boundingBox = QRectF(0.3, 0.4, 0.4, 0.3);
    face.yaw = GetParam().yaw;

    const SlotScores shares = ColdStartScores::extraoralShares(face, GetParam().teethShowing);

    EXPECT_EQ(bestSlot(shares), GetParam().expected);
    EXPECT_NEAR(std::accumulate(shares.cbegin(), shares.cend(), 0.0), 1.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, ExtraoralShares,
    testing::Values(FaceCase{"FacingTheCameraAtRest", 0.1, 0.01, ABOSlot::frontalRest},
                    FaceCase{"FacingTheCameraSmiling", -0.1, 0.25, ABOSlot::frontalSmiling},
                    FaceCase{"LookingRight", 1.3, 0.0, ABOSlot::profileRight},
                    // Both directions are reachable; a smile does not turn a profile into a frontal view.
                    FaceCase{"LookingLeft", -1.3, 0.0, ABOSlot::profileLeft},
                    FaceCase{"LookingLeftSmiling", -1.4, 0.3, ABOSlot::profileLeft}),
    [](const testing::TestParamInfo<FaceCase>& testInfo) { return std::string(testInfo.param.name); });

// The photographer's head is turned about 60° towards the image's right: a right profile; mirrored, a left one.
TEST(ColdStartScores, ProfileDirectionOfARealTurnedHead)
{
    const QImage photo = samplePhotos::cameraman();
    ASSERT_FALSE(photo.isNull());
    for (const bool mirrored : {false, true}) {
        const QImage shown = mirrored ? photo.mirrored(true, false) : photo;
        const QList<FaceObservation> faces = FaceDetector::detectFaces(shown);
        ASSERT_EQ(faces.size(), 1);
        EXPECT_EQ(bestSlot(ColdStartScores::extraoralShares(faces.first(), 0.0)),
                  mirrored ? ABOSlot::profileLeft : ABOSlot::profileRight);
    }
}

} // namespace

#include "SamplePhotos.h"

#include "Calipra/Editing/EyeBarAnonymizer.h"
#include "Calipra/Editing/FaceDetector.h"

#include <gtest/gtest.h>

#include <QTransform>

using namespace calipra;

namespace {

const QRgb opaqueBlack = qRgba(0, 0, 0, 255);

// The pixel under a point normalised to the image with a bottom-left origin.
QPoint pixelAt(const QImage& image, const QPointF& point)
{
    return {int(point.x() * image.width()), int((1 - point.y()) * image.height())};
}

// Both eye points the detector reported for every face.
QList<QPointF> eyePoints(const QList<FaceObservation>& faces)
{
    QList<QPointF> points;
    for (const FaceObservation& face : faces)
        points += {face.keypoints->leftEye, face.keypoints->rightEye};
    return points;
}

int rowsDifferingFrom(const QImage& result, const QImage& source, int firstRow, int endRow)
{
    int differing = 0;
    for (int y = firstRow; y < endRow; ++y) {
        for (int x = 0; x < source.width(); ++x)
            differing += result.pixel(x, y) != source.pixel(x, y) ? 1 : 0;
    }
    return differing;
}

TEST(EyeBarAnonymizer, BarsBothEyesOfAPortraitAndNothingBelowTheNose)
{
    const QImage photo = samplePhotos::astronaut();
    ASSERT_FALSE(photo.isNull());
    const QList<FaceObservation> faces = FaceDetector::detectFaces(photo);
    ASSERT_EQ(faces.size(), 1);
    ASSERT_TRUE(faces.first().keypoints);

    const std::optional<QImage> result = EyeBarAnonymizer::anonymise(photo);

    ASSERT_TRUE(result);
    EXPECT_EQ(result->size(), photo.size());
    EXPECT_EQ(result->format(), QImage::Format_RGBA8888_Premultiplied);
    for (const QPointF& point : eyePoints(faces))
        EXPECT_EQ(result->pixel(pixelAt(*result, point)), opaqueBlack) << point.x() << ", " << point.y();
    // The nose tip is at row 127 and the hair starts above row 40: neither is touched.
    const QImage source = photo.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(rowsDifferingFrom(*result, source, 127, source.height()), 0);
    EXPECT_EQ(rowsDifferingFrom(*result, source, 0, 40), 0);
    EXPECT_GT(rowsDifferingFrom(*result, source, 40, 127), 0);
}

// The photographer's head is turned about 60°: the bar covers the one eye the photo shows, around
// (247, 149) px, and leaves the nose tip below it bare.
TEST(EyeBarAnonymizer, BarsTheVisibleEyeOfATurnedHead)
{
    const QImage photo = samplePhotos::cameraman();
    ASSERT_FALSE(photo.isNull());

    const std::optional<QImage> result = EyeBarAnonymizer::anonymise(photo);

    ASSERT_TRUE(result);
    for (int y = 145; y <= 153; y += 4) {
        for (int x = 240; x <= 252; x += 4)
            EXPECT_EQ(result->pixel(x, y), opaqueBlack) << x << ", " << y;
    }
    const QImage source = photo.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(rowsDifferingFrom(*result, source, 165, source.height()), 0);
}

// A face without keypoints gets a band across its box, which must still cover the eyes.
TEST(EyeBarAnonymizer, TheFaceBandOfAFaceWithoutKeypointsCoversTheEyes)
{
    const QImage photo = samplePhotos::astronaut();
    ASSERT_FALSE(photo.isNull());
    const QList<FaceObservation> withKeypoints = FaceDetector::detectFaces(photo);
    ASSERT_EQ(withKeypoints.size(), 1);
    FaceObservation withoutKeypoints = withKeypoints.first();
    withoutKeypoints.keypoints.reset();

    const std::optional<QImage> result = EyeBarAnonymizer::anonymise(photo, {withoutKeypoints});

    ASSERT_TRUE(result);
    for (const QPointF& point : eyePoints(withKeypoints))
        EXPECT_EQ(result->pixel(pixelAt(*result, point)), opaqueBlack) << point.x() << ", " << point.y();
}

TEST(EyeBarAnonymizer, TwoFacesSideBySideGetTwoBars)
{
    const QImage photo = samplePhotos::astronaut();
    ASSERT_FALSE(photo.isNull());
    const QImage pair = samplePhotos::besideItsMirror(photo);
    const QList<FaceObservation> faces = FaceDetector::detectFaces(pair);
    ASSERT_EQ(faces.size(), 2);

    const std::optional<QImage> result = EyeBarAnonymizer::anonymise(pair);

    ASSERT_TRUE(result);
    for (const QPointF& point : eyePoints(faces))
        EXPECT_EQ(result->pixel(pixelAt(*result, point)), opaqueBlack) << point.x() << ", " << point.y();
}

TEST(EyeBarAnonymizer, APhotoWithoutFacesComesBackUnchangedAndWithoutItsTextChunks)
{
    QImage photo = samplePhotos::cat();
    ASSERT_FALSE(photo.isNull());
    photo.setText("Comment", "Patient 42");

    const std::optional<QImage> result = EyeBarAnonymizer::anonymise(photo);

    ASSERT_TRUE(result);
    EXPECT_EQ(*result, photo.convertToFormat(QImage::Format_RGBA8888_Premultiplied));
    EXPECT_TRUE(result->textKeys().isEmpty());
    EXPECT_FALSE(EyeBarAnonymizer::anonymise(QImage()));
}

FaceKeypoints eyesAt(const QPointF& right, const QPointF& left)
{
    FaceKeypoints points;
    points.rightEye = right;
    points.leftEye = left;
    return points;
}

struct BarCase {
    const char* name;
    std::optional<FaceKeypoints> keypoints;
    QRectF expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BarCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class EyeBarGeometry : public testing::TestWithParam<BarCase> { };

// A face box of 0.4 × 0.5 at (0.2, 0.1): bars reach 0.088 (22 % of its width) beyond the eyes on each
// side and 0.065 (13 % of its height) above and below them.
TEST_P(EyeBarGeometry, BarFollowsTheEyesOrFallsBackToTheFaceBand)
{
    const FaceObservation face{QRectF(0.2, 0.1, 0.4, 0.5), GetParam().keypoints, std::nullopt, 0.9};

    const QRectF bar = EyeBarAnonymizer::barRect(face);

    EXPECT_NEAR(bar.x(), GetParam().expected.x(), 1e-12);
    EXPECT_NEAR(bar.y(), GetParam().expected.y(), 1e-12);
    EXPECT_NEAR(bar.width(), GetParam().expected.width(), 1e-12);
    EXPECT_NEAR(bar.height(), GetParam().expected.height(), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, EyeBarGeometry,
    testing::Values(
        BarCase{"FrontalEyes", eyesAt({0.3, 0.45}, {0.5, 0.45}), QRectF(0.3 - 0.088, 0.45 - 0.065, 0.376, 0.13)},
        // Tilted: the bar spans both eyes' heights, unrotated.
        BarCase{"TiltedEyes", eyesAt({0.3, 0.4}, {0.5, 0.46}), QRectF(0.3 - 0.088, 0.4 - 0.065, 0.376, 0.19)},
        // A profile: the eye points nearly meet, and the bar sits over the one eye.
        BarCase{"Profile", eyesAt({0.52, 0.45}, {0.5, 0.45}), QRectF(0.5 - 0.088, 0.45 - 0.065, 0.196, 0.13)},
        // The band from 61 % to 87 % of the box, 5 % wider on each side.
        BarCase{"NoKeypoints", std::nullopt, QRectF(0.2 - 0.02, 0.1 + 0.305, 0.44, 0.13)}),
    [](const testing::TestParamInfo<BarCase>& testInfo) { return std::string(testInfo.param.name); });

struct Turn {
    const char* name;
    double degrees;
};

void PrintTo(const Turn& turn, std::ostream* stream)
{
    *stream << turn.name;
}

class EyeBarsWhateverTheTurn : public testing::TestWithParam<Turn> { };

// GIVEN the portrait turned or tilted, as a photo taken sideways or a head held askew WHEN it is
// anonymised THEN the pixels around both eyes found on the upright photo, where the turn took them,
// are black.
TEST_P(EyeBarsWhateverTheTurn, CoverBothEyes)
{
    const QImage photo = samplePhotos::astronaut();
    ASSERT_FALSE(photo.isNull());
    const QList<FaceObservation> upright = FaceDetector::detectFaces(photo);
    ASSERT_EQ(upright.size(), 1);
    const QTransform turn = QTransform().rotate(GetParam().degrees);
    const QImage turned = photo.transformed(turn, Qt::SmoothTransformation);
    const QTransform whereTheTurnTookIt = QImage::trueMatrix(turn, photo.width(), photo.height());

    const std::optional<QImage> result = EyeBarAnonymizer::anonymise(turned);

    ASSERT_TRUE(result);
    for (const QPointF& eye : eyePoints(upright)) {
        const QPoint centre = whereTheTurnTookIt.map(QPointF(pixelAt(photo, eye))).toPoint();
        for (int dy = -3; dy <= 3; dy += 3) {
            for (int dx = -3; dx <= 3; dx += 3)
                EXPECT_EQ(result->pixel(centre + QPoint(dx, dy)), opaqueBlack)
                    << centre.x() + dx << ", " << centre.y() + dy;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Portrait, EyeBarsWhateverTheTurn,
                         testing::Values(Turn{"Upright", 0}, Turn{"QuarterRight", 90}, Turn{"UpsideDown", 180},
                                         Turn{"QuarterLeft", 270}, Turn{"TiltedRight", 15}, Turn{"TiltedLeft", -15},
                                         Turn{"SidewaysAndTilted", 105}),
                         [](const testing::TestParamInfo<Turn>& testInfo) { return std::string(testInfo.param.name); });

TEST(EyeBarAnonymizer, ABarRunningOffTheImageBlackensOnlyItsPartInside)
{
    QImage white(100, 50, QImage::Format_RGB32);
    white.fill(Qt::white);
    // The face band covers x -0.22–0.22 and y 0.61–0.87 of the image: pixels 0–21 across (22 too when
    // rounding lands just past it) and, counted from the top, rows 6–19.
    const FaceObservation atTheEdge{QRectF(-0.2, 0.0, 0.4, 1.0), std::nullopt, std::nullopt, 0.9};

    const std::optional<QImage> result = EyeBarAnonymizer::anonymise(white, {atTheEdge});

    ASSERT_TRUE(result);
    ASSERT_EQ(result->size(), white.size());
    for (int y = 0; y < result->height(); ++y) {
        for (int x = 0; x < result->width(); ++x) {
            const bool inBar = x <= 21 && y >= 6 && y <= 19;
            if (x == 22)
                continue;
            EXPECT_EQ(result->pixel(x, y), inBar ? opaqueBlack : qRgba(255, 255, 255, 255)) << x << ", " << y;
        }
    }
}

} // namespace

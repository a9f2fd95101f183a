#include "SamplePhotos.h"

#include "Calipra/Editing/EyeBarAnonymizer.h"
#include "Calipra/Editing/FaceDetector.h"

#include <gtest/gtest.h>

using namespace calipra;

namespace {

const QRgb opaqueBlack = qRgba(0, 0, 0, 255);

// The pixel under a point normalised to the image with a bottom-left origin.
QPoint pixelAt(const QImage& image, const QPointF& point)
{
    return {int(point.x() * image.width()), int((1 - point.y()) * image.height())};
}

// Every eye point the detector reported, normalised to the image.
QList<QPointF> eyePointsInImage(const QList<FaceObservation>& faces)
{
    QList<QPointF> points;
    for (const FaceObservation& face : faces) {
        const QRectF& box = face.boundingBox;
        for (const QPointF& point : *face.landmarks->leftEye + *face.landmarks->rightEye)
            points.append({box.x() + point.x() * box.width(), box.y() + point.y() * box.height()});
    }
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
    const QList<FaceObservation> faces = FaceDetector::detectFaceLandmarks(photo);
    ASSERT_EQ(faces.size(), 1);
    ASSERT_TRUE(faces.first().landmarks);

    const std::optional<QImage> result = EyeBarAnonymizer::anonymise(photo);

    ASSERT_TRUE(result);
    EXPECT_EQ(result->size(), photo.size());
    EXPECT_EQ(result->format(), QImage::Format_RGBA8888_Premultiplied);
    for (const QPointF& point : eyePointsInImage(faces))
        EXPECT_EQ(result->pixel(pixelAt(*result, point)), opaqueBlack) << point.x() << ", " << point.y();
    // The nose tip is at row 127 and the hair starts above row 40: neither is touched.
    const QImage source = photo.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(rowsDifferingFrom(*result, source, 127, source.height()), 0);
    EXPECT_EQ(rowsDifferingFrom(*result, source, 0, 40), 0);
    EXPECT_GT(rowsDifferingFrom(*result, source, 40, 127), 0);
}

// Without the landmark model the bar is a band across the face box, which must still cover the eyes.
TEST(EyeBarAnonymizer, TheFaceBandOfAFaceWithoutLandmarksCoversTheEyes)
{
    const QImage photo = samplePhotos::astronaut();
    ASSERT_FALSE(photo.isNull());
    const QList<FaceObservation> withLandmarks = FaceDetector::detectFaceLandmarks(photo);
    const QList<FaceObservation> withoutLandmarks = FaceDetector::detectFaces(photo, nullptr);
    ASSERT_EQ(withLandmarks.size(), 1);
    ASSERT_EQ(withoutLandmarks.size(), 1);
    ASSERT_TRUE(withLandmarks.first().landmarks);

    const std::optional<QImage> result = EyeBarAnonymizer::anonymise(photo, withoutLandmarks);

    ASSERT_TRUE(result);
    for (const QPointF& point : eyePointsInImage(withLandmarks))
        EXPECT_EQ(result->pixel(pixelAt(*result, point)), opaqueBlack) << point.x() << ", " << point.y();
}

TEST(EyeBarAnonymizer, TwoFacesSideBySideGetTwoBars)
{
    const QImage photo = samplePhotos::astronaut();
    ASSERT_FALSE(photo.isNull());
    const QImage pair = samplePhotos::besideItsMirror(photo);
    const QList<FaceObservation> faces = FaceDetector::detectFaceLandmarks(pair);
    ASSERT_EQ(faces.size(), 2);

    const std::optional<QImage> result = EyeBarAnonymizer::anonymise(pair);

    ASSERT_TRUE(result);
    for (const QPointF& point : eyePointsInImage(faces))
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

FaceLandmarks eyes(std::optional<QList<QPointF>> left, std::optional<QList<QPointF>> right)
{
    return FaceLandmarks{std::move(left), std::move(right)};
}

struct BarCase {
    const char* name;
    std::optional<FaceLandmarks> landmarks;
    QRectF expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BarCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class EyeBarGeometry : public testing::TestWithParam<BarCase> {};

// A face box of 0.4 × 0.5 at (0.2, 0.1); eye points are normalised to it.
TEST_P(EyeBarGeometry, BarFollowsTheEyesOrFallsBackToTheFaceBand)
{
    const FaceObservation face{QRectF(0.2, 0.1, 0.4, 0.5), GetParam().landmarks, std::nullopt};

    const QRectF bar = EyeBarAnonymizer::barRect(face);

    EXPECT_NEAR(bar.x(), GetParam().expected.x(), 1e-12);
    EXPECT_NEAR(bar.y(), GetParam().expected.y(), 1e-12);
    EXPECT_NEAR(bar.width(), GetParam().expected.width(), 1e-12);
    EXPECT_NEAR(bar.height(), GetParam().expected.height(), 1e-12);
}

// Both eyes span x 0.25–0.75 and y 0.6–0.7 of the box: 0.3–0.5 across and 0.4–0.45 up in the image.
const QList<QPointF> rightEye{{0.25, 0.6}, {0.4, 0.7}};
const QList<QPointF> leftEye{{0.6, 0.62}, {0.75, 0.65}};
// The band from 55 % to 73 % of the box, 5 % wider on each side.
const QRectF faceBand(0.2 - 0.02, 0.1 + 0.275, 0.44, 0.09);

INSTANTIATE_TEST_SUITE_P(
    Faces, EyeBarGeometry,
    testing::Values(BarCase{"BothEyes", eyes(leftEye, rightEye), QRectF(0.3 - 0.05, 0.4 - 0.045, 0.3, 0.14)},
                    // The one eye spans 0.3–0.36 across and 0.4–0.45 up.
                    BarCase{"OnlyTheRightEyeHasPoints", eyes(QList<QPointF>{}, rightEye),
                            QRectF(0.3 - 0.015, 0.4 - 0.045, 0.09, 0.14)},
                    BarCase{"NoLandmarks", std::nullopt, faceBand},
                    BarCase{"LeftEyeRegionMissing", eyes(std::nullopt, rightEye), faceBand},
                    BarCase{"BothRegionsEmpty", eyes(QList<QPointF>{}, QList<QPointF>{}), faceBand}),
    [](const testing::TestParamInfo<BarCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(EyeBarAnonymizer, ABarRunningOffTheImageBlackensOnlyItsPartInside)
{
    QImage white(100, 50, QImage::Format_RGB32);
    white.fill(Qt::white);
    // The face band covers x -0.22–0.22 and y 0.55–0.73 of the image: pixels 0–21 across (22 too when
    // rounding lands just past it) and, counted from the top, rows 13–22.
    const FaceObservation atTheEdge{QRectF(-0.2, 0.0, 0.4, 1.0), std::nullopt, std::nullopt};

    const std::optional<QImage> result = EyeBarAnonymizer::anonymise(white, {atTheEdge});

    ASSERT_TRUE(result);
    ASSERT_EQ(result->size(), white.size());
    for (int y = 0; y < result->height(); ++y) {
        for (int x = 0; x < result->width(); ++x) {
            const bool inBar = x <= 21 && y >= 13 && y <= 22;
            if (x == 22)
                continue;
            EXPECT_EQ(result->pixel(x, y), inBar ? opaqueBlack : qRgba(255, 255, 255, 255)) << x << ", " << y;
        }
    }
}

} // namespace

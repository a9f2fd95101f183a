#include "SamplePhotos.h"

#include "Calipra/Editing/FaceDetector.h"
#include "Calipra/Editing/LandmarkPredictor.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>

using namespace calipra;

namespace {

// Where the landmarks put an eye point, normalised to the image (bottom-left origin).
QPointF inImage(const FaceObservation& face, const QPointF& point)
{
    const QRectF& box = face.boundingBox;
    return {box.x() + point.x() * box.width(), box.y() + point.y() * box.height()};
}

QPointF centre(const QList<QPointF>& points)
{
    QPointF sum;
    for (const QPointF& point : points)
        sum += point;
    return sum / double(points.size());
}

TEST(FaceDetector, FindsTheOneFaceOfAPortraitWithItsEyesInsideTheBox)
{
    const QImage photo = samplePhotos::astronaut();
    ASSERT_FALSE(photo.isNull());

    const QList<FaceObservation> faces = FaceDetector::detectFaceLandmarks(photo);

    // The badge on the suit looks like a face to the detector at a low score; it must not count.
    ASSERT_EQ(faces.size(), 1);
    const FaceObservation& face = faces.first();
    ASSERT_TRUE(face.landmarks);
    ASSERT_TRUE(face.landmarks->leftEye && face.landmarks->rightEye);
    ASSERT_EQ(face.landmarks->leftEye->size(), 6);
    ASSERT_EQ(face.landmarks->rightEye->size(), 6);
    const QPointF leftEye = inImage(face, centre(*face.landmarks->leftEye));
    const QPointF rightEye = inImage(face, centre(*face.landmarks->rightEye));
    // The eyes sit 104 px from the top, at 204 and 247 px across.
    EXPECT_NEAR(rightEye.x(), 204.0 / 512, 0.01);
    EXPECT_NEAR(leftEye.x(), 247.0 / 512, 0.01);
    EXPECT_NEAR(leftEye.y(), 1 - 104.0 / 512, 0.01);
    EXPECT_NEAR(rightEye.y(), leftEye.y(), 0.01);
    EXPECT_TRUE(face.boundingBox.contains(leftEye) && face.boundingBox.contains(rightEye));
    ASSERT_TRUE(face.yaw);
    EXPECT_LT(std::abs(*face.yaw), 0.2);
}

// The search runs on a copy of about 1024 px whatever the photo's size, so the same face is found at
// the same place in a thumbnail, the original and a 2048 px enlargement.
TEST(FaceDetector, FindsTheSameFaceAtEverySize)
{
    const QImage photo = samplePhotos::astronaut();
    ASSERT_FALSE(photo.isNull());
    const QList<FaceObservation> reference = FaceDetector::detectFaceRectangles(photo);
    ASSERT_EQ(reference.size(), 1);

    for (const int side : {256, 2048}) {
        const QImage resized = photo.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QList<FaceObservation> faces = FaceDetector::detectFaceRectangles(resized);
        ASSERT_EQ(faces.size(), 1) << side;
        const QRectF box = faces.first().boundingBox;
        const QRectF expected = reference.first().boundingBox;
        EXPECT_NEAR(box.center().x(), expected.center().x(), 0.02) << side;
        EXPECT_NEAR(box.center().y(), expected.center().y(), 0.02) << side;
        EXPECT_NEAR(box.width(), expected.width(), 0.03) << side;
    }
}

TEST(FaceDetector, FindsNoFaceInPhotosWithoutPeople)
{
    for (const QImage& photo : {samplePhotos::cat(), samplePhotos::coffee()}) {
        ASSERT_FALSE(photo.isNull());
        EXPECT_TRUE(FaceDetector::detectFaceLandmarks(photo).isEmpty());
    }
    EXPECT_TRUE(FaceDetector::detectFaceLandmarks(QImage()).isEmpty());
}

TEST(FaceDetector, FindsTwoFacesSideBySide)
{
    const QImage photo = samplePhotos::astronaut();
    ASSERT_FALSE(photo.isNull());

    QList<FaceObservation> faces = FaceDetector::detectFaceLandmarks(samplePhotos::besideItsMirror(photo));

    ASSERT_EQ(faces.size(), 2);
    std::sort(faces.begin(), faces.end(),
              [](const auto& a, const auto& b) { return a.boundingBox.x() < b.boundingBox.x(); });
    EXPECT_LT(faces[0].boundingBox.right(), 0.5);
    EXPECT_GT(faces[1].boundingBox.left(), 0.5);
    // Mirror images: the boxes mirror each other about the middle.
    EXPECT_NEAR(faces[0].boundingBox.center().x(), 1 - faces[1].boundingBox.center().x(), 0.02);
}

TEST(FaceDetector, WithoutALandmarkModelFacesComeWithoutLandmarks)
{
    const QImage photo = samplePhotos::astronaut();
    ASSERT_FALSE(photo.isNull());

    const QList<FaceObservation> faces = FaceDetector::detectFaces(photo, nullptr);

    ASSERT_EQ(faces.size(), 1);
    EXPECT_FALSE(faces.first().landmarks);
    // The frontal filter found it: no turn.
    EXPECT_EQ(faces.first().yaw, 0.0);
}

TEST(LandmarkPredictor, LoadsOnlyAShapePredictorFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = folder.filePath("missing.dat");
    const QString notAModel = samplePhotos::path("astronaut.png");

    EXPECT_EQ(LandmarkPredictor::load(missing), nullptr);
    EXPECT_EQ(LandmarkPredictor::load(notAModel), nullptr);
    EXPECT_EQ(LandmarkPredictor::load(QString()), nullptr);
    // The installed model from libdlib-data is the default and loads.
    EXPECT_NE(LandmarkPredictor::shared(), nullptr);
}

} // namespace

#include "SamplePhotos.h"

#include "Calipra/Editing/BlazeFaceModel.h"
#include "Calipra/Editing/FaceDetector.h"

#include "CalipraKit/tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace calipra;

namespace {

using test::PrintTo;

TEST(FaceDetector, FindsTheOneFaceOfAPortraitWithItsKeypoints)
{
    const QImage photo = samplePhotos::astronaut();
    ASSERT_FALSE(photo.isNull());

    const QList<FaceObservation> faces = FaceDetector::detectFaces(photo);

    // The badge on the suit must not count as a face.
    ASSERT_EQ(faces.size(), 1);
    const FaceObservation& face = faces.first();
    ASSERT_TRUE(face.keypoints);
    // The eyes sit 104 px from the top, at 204 and 247 px across; the subject's right eye on the left.
    EXPECT_NEAR(face.keypoints->rightEye.x(), 204.0 / 512, 0.01);
    EXPECT_NEAR(face.keypoints->leftEye.x(), 247.0 / 512, 0.01);
    EXPECT_NEAR(face.keypoints->leftEye.y(), 1 - 104.0 / 512, 0.015);
    EXPECT_NEAR(face.keypoints->rightEye.y(), face.keypoints->leftEye.y(), 0.015);
    // Nose below the eyes, mouth below the nose, all inside the box.
    EXPECT_LT(face.keypoints->noseTip.y(), face.keypoints->leftEye.y());
    EXPECT_LT(face.keypoints->mouth.y(), face.keypoints->noseTip.y());
    for (const QPointF& point : {face.keypoints->leftEye, face.keypoints->rightEye, face.keypoints->mouth})
        EXPECT_TRUE(face.boundingBox.contains(point));
    EXPECT_GT(face.confidence, 0.9);
    ASSERT_TRUE(face.yaw);
    EXPECT_LT(std::abs(*face.yaw), 0.3);
}

// The networks see a scaled copy, so the same face is found at the same place in a thumbnail, the
// original and a 2048 px enlargement.
TEST(FaceDetector, FindsTheSameFaceAtEverySize)
{
    const QImage photo = samplePhotos::astronaut();
    ASSERT_FALSE(photo.isNull());
    const QList<FaceObservation> reference = FaceDetector::detectFaces(photo);
    ASSERT_EQ(reference.size(), 1);

    for (const int side : {256, 2048}) {
        const QImage resized = photo.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QList<FaceObservation> faces = FaceDetector::detectFaces(resized);
        ASSERT_EQ(faces.size(), 1) << side;
        const QRectF box = faces.first().boundingBox;
        const QRectF expected = reference.first().boundingBox;
        EXPECT_NEAR(box.center().x(), expected.center().x(), 0.02) << side;
        EXPECT_NEAR(box.center().y(), expected.center().y(), 0.02) << side;
        EXPECT_NEAR(box.width(), expected.width(), 0.03) << side;
    }
}

// A cat's head looks like a large face to the network for small faces; it must not count.
TEST(FaceDetector, FindsNoFaceInPhotosWithoutPeople)
{
    for (const QImage& photo : {samplePhotos::cat(), samplePhotos::coffee()}) {
        ASSERT_FALSE(photo.isNull());
        EXPECT_TRUE(FaceDetector::detectFaces(photo).isEmpty());
    }
    EXPECT_TRUE(FaceDetector::detectFaces(QImage()).isEmpty());
}

TEST(FaceDetector, FindsTwoFacesSideBySide)
{
    const QImage photo = samplePhotos::astronaut();
    ASSERT_FALSE(photo.isNull());

    QList<FaceObservation> faces = FaceDetector::detectFaces(samplePhotos::besideItsMirror(photo));

    ASSERT_EQ(faces.size(), 2);
    std::sort(faces.begin(), faces.end(),
              [](const auto& a, const auto& b) { return a.boundingBox.x() < b.boundingBox.x(); });
    EXPECT_LT(faces[0].boundingBox.right(), 0.5);
    EXPECT_GT(faces[1].boundingBox.left(), 0.5);
    // Mirror images: the boxes mirror each other about the middle.
    EXPECT_NEAR(faces[0].boundingBox.center().x(), 1 - faces[1].boundingBox.center().x(), 0.02);
}

// Twelve heads in four columns and three rows, each face about an eighth of the photo's width, as in
// a group photo.
TEST(FaceDetector, FindsEveryFaceOfAGroupPhoto)
{
    const QImage head = samplePhotos::astronautHead();
    ASSERT_FALSE(head.isNull());
    QImage group(head.width() * 4, head.height() * 3, QImage::Format_RGB32);
    QPainter painter(&group);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            painter.drawImage(column * head.width(), row * head.height(), head);
    }
    painter.end();

    const QList<FaceObservation> faces = FaceDetector::detectFaces(group);

    ASSERT_EQ(faces.size(), 12);
    for (const FaceObservation& face : faces)
        EXPECT_NEAR(face.boundingBox.width(), 1.0 / 8, 0.04);
}

// The photographer on the tripod looks towards the image's right; in the mirror image, to its left.
TEST(FaceDetector, TellsWhichWayATurnedHeadLooks)
{
    const QImage photo = samplePhotos::cameraman();
    ASSERT_FALSE(photo.isNull());

    const QList<FaceObservation> faces = FaceDetector::detectFaces(photo);
    const QList<FaceObservation> mirrored = FaceDetector::detectFaces(photo.mirrored(true, false));

    ASSERT_EQ(faces.size(), 1);
    ASSERT_EQ(mirrored.size(), 1);
    ASSERT_TRUE(faces.first().yaw && mirrored.first().yaw);
    EXPECT_GT(*faces.first().yaw, 0.8);
    EXPECT_LT(*mirrored.first().yaw, -0.8);
}

struct YawCase {
    const char* name;
    double eyeSpacing;
    double noseOffset;
    double expectedYaw;
};

class FaceYaw : public testing::TestWithParam<YawCase> { };

// A face box 0.5 wide; the eyes' spacing and the nose's offset from their middle are fractions of it.
TEST_P(FaceYaw, FollowsTheEyeSpacingAndTheNoseSide)
{
    const QRectF box(0.2, 0.2, 0.5, 0.5);
    const double middle = 0.45;
    const double half = GetParam().eyeSpacing * box.width() / 2;
    FaceKeypoints points;
    points.rightEye = {middle - half, 0.5};
    points.leftEye = {middle + half, 0.5};
    points.noseTip = {middle + GetParam().noseOffset * box.width(), 0.4};

    EXPECT_NEAR(FaceDetector::yaw(points, box), GetParam().expectedYaw, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Keypoints, FaceYaw,
                         testing::Values(YawCase{"FacingTheCamera", 0.45, 0.0, 0.0},
                                         YawCase{"EyesWiderThanUsual", 0.6, 0.01, 0.0},
                                         YawCase{"HalfTurnedToTheRight", 0.45 * std::cos(0.6), 0.1, 0.6},
                                         YawCase{"HalfTurnedToTheLeft", 0.45 * std::cos(0.6), -0.1, -0.6},
                                         YawCase{"ProfileLookingLeft", 0.0, -0.3, -std::numbers::pi / 2}),
                         [](const testing::TestParamInfo<YawCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST(BlazeFaceModel, LoadsOnlyAFolderWithBothNetworks)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A photo under a network's name is not a network.
    ASSERT_TRUE(QFile::copy(samplePhotos::path("astronaut.png"),
                            folder.filePath("face_detection_front_128x128_barracuda.onnx")));
    ASSERT_TRUE(QFile::copy(samplePhotos::path("astronaut.png"),
                            folder.filePath("face_detection_back_256x256_barracuda.onnx")));

    EXPECT_EQ(BlazeFaceModel::load(folder.filePath("missing")), nullptr);
    EXPECT_EQ(BlazeFaceModel::load(folder.path()), nullptr);
    EXPECT_EQ(BlazeFaceModel::load(QString()), nullptr);
    EXPECT_EQ(FaceDetector::detectFaces(samplePhotos::astronaut(), nullptr), QList<FaceObservation>());
    EXPECT_NE(BlazeFaceModel::shared(), nullptr);
}

} // namespace

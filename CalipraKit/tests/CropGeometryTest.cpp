/*
 * Checks the arithmetic that fits a crop of a given aspect into a photo, centred or moved onto a
 * face, and the handling of quarter turns. Photo sizes are in pixels, while crops and face
 * positions are fractions of the photo, so a crop's width divided by its height is not its aspect
 * in pixels. Sizes or aspects that cannot be used give the full frame.
 */
#include "CalipraKit/Geometry/CropGeometry.h"

#include "CalipraKit/tests/CaseName.h"
#include "CalipraKit/tests/CropRectNear.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

namespace calipra {
namespace {

struct CenteredCase {
    const char* name;
    double imageWidth;
    double imageHeight;
    double targetAspect;
    CropRect expected;
};

class CenteredCrop : public testing::TestWithParam<CenteredCase> { };

TEST_P(CenteredCrop, IsTheLargestCentredRectangleOfTheAspect)
{
    const CenteredCase& c = GetParam();
    expectNear(CropGeometry::centeredCrop(c.imageWidth, c.imageHeight, c.targetAspect), c.expected);
}

// NaN needs its own row because every ordered comparison with it is false, so a check such as
// "aspect <= 0" lets it through.
const double nan = std::numeric_limits<double>::quiet_NaN();

// One side stays whole and the other is cut equally at both ends. For 4000 by 3000 at 0.8 the
// width is 3000 * 0.8 = 2400, which is 0.6 of the photo and leaves 0.2 on each side. For 3000 by
// 4000 at 4:3 the height is 2250, or 0.5625, leaving 0.21875 above and below.
INSTANTIATE_TEST_SUITE_P(
    Cases, CenteredCrop,
    testing::Values(CenteredCase{"LandscapeToPortraitCutsTheSides", 4000, 3000, 0.8, {0.2, 0, 0.6, 1}},
                    CenteredCase{"PortraitToLandscapeCutsTopAndBottom", 3000, 4000, 4.0 / 3.0, {0, 0.21875, 1, 0.5625}},
                    CenteredCase{
                        "LandscapeToWiderCutsTopAndBottom", 4000, 3000, 2.2, {0, (1 - 4.0 / 6.6) / 2, 1, 4.0 / 6.6}},
                    CenteredCase{"EqualAspectKeepsTheFullFrame", 4000, 3000, 4.0 / 3.0, CropRect::full()},
                    CenteredCase{"ZeroWidthGivesTheFullFrame", 0, 3000, 0.8, CropRect::full()},
                    CenteredCase{"ZeroHeightGivesTheFullFrame", 4000, 0, 0.8, CropRect::full()},
                    CenteredCase{"NegativeSizeGivesTheFullFrame", -4000, 3000, 0.8, CropRect::full()},
                    CenteredCase{"ZeroAspectGivesTheFullFrame", 4000, 3000, 0, CropRect::full()},
                    CenteredCase{"NegativeAspectGivesTheFullFrame", 4000, 3000, -1, CropRect::full()},
                    CenteredCase{"NaNAspectGivesTheFullFrame", 4000, 3000, nan, CropRect::full()}),
    CaseName());

TEST(CenteredCropBySlot, UsesTheSlotAspect)
{
    // The slot supplies the aspect: 0.8 for the frontal view, 4:3 for the buccal one and square
    // for the ceph, which is why a square photo stays whole.
    expectNear(CropGeometry::centeredCrop(4000, 3000, ABOSlot::frontalRest), {0.2, 0, 0.6, 1});
    expectNear(CropGeometry::centeredCrop(3000, 4000, ABOSlot::buccalLeft), {0, 0.21875, 1, 0.5625});
    expectNear(CropGeometry::centeredCrop(3000, 3000, ABOSlot::ceph), CropRect::full());
    expectNear(CropGeometry::centeredCrop(4000, 0, ABOSlot::panoramic), CropRect::full());
}

struct FaceCase {
    const char* name;
    double imageWidth;
    double imageHeight;
    double faceX;
    double faceY;
    CropRect expected;
};

class FaceCenteredCrop : public testing::TestWithParam<FaceCase> { };

TEST_P(FaceCenteredCrop, MovesTheCentredCropOntoTheFaceWithinThePhoto)
{
    const FaceCase& c = GetParam();
    // A landscape photo gets a portrait target and any other photo a landscape one, so the crop
    // has room to slide along just one axis.
    const double target = c.imageWidth > c.imageHeight ? 0.8 : 4.0 / 3.0;
    expectNear(CropGeometry::faceCenteredCrop(c.imageWidth, c.imageHeight, target, c.faceX, c.faceY), c.expected);
}

// The crop starts at the face position less half the crop's side, held within the photo. A face at
// 0.4 gives 0.4 - 0.3 = 0.1; one at 0.95 would give 0.65 but stops at 1 - 0.6 = 0.4. The axis with
// full size stays at 0 wherever the face is.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaceCenteredCrop,
    testing::Values(FaceCase{"FaceNearLeftEdgeClampsToZero", 4000, 3000, 0.05, 0.5, {0, 0, 0.6, 1}},
                    FaceCase{"FaceNearRightEdgeClampsToTheRight", 4000, 3000, 0.95, 0.5, {0.4, 0, 0.6, 1}},
                    FaceCase{"FaceInsideMovesFreely", 4000, 3000, 0.4, 0.1, {0.1, 0, 0.6, 1}},
                    FaceCase{"FaceInTheMiddleMatchesCentredCrop", 4000, 3000, 0.5, 0.5, {0.2, 0, 0.6, 1}},
                    FaceCase{"FaceNearTopClampsToZero", 3000, 4000, 0.9, 0.1, {0, 0, 1, 0.5625}},
                    FaceCase{"FaceNearBottomClampsToTheBottom", 3000, 4000, 0.1, 0.9, {0, 0.4375, 1, 0.5625}},
                    FaceCase{"FaceOutsideThePhotoStaysInside", 3000, 4000, -2, 3, {0, 0.4375, 1, 0.5625}}),
    CaseName());

TEST(FaceCenteredCrop, ZeroSizeGivesTheFullFrame)
{
    // The face is well off centre, yet it must not shift the full frame.
    expectNear(CropGeometry::faceCenteredCrop(0, 3000, 0.8, 0.05, 0.95), CropRect::full());
}

TEST(QuarterTurns, NormaliseToZeroToThree)
{
    // In C++ the remainder keeps the sign of the dividend, so -5 % 4 is -1 and must still be
    // brought up to 3, while -4 has to give 0 and not 4.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {3, 3}, {4, 0}, {5, 1}, {-1, 3}, {-4, 0}, {-5, 3}, {-6, 2}};
    for (const auto& [turns, expected] : cases)
        EXPECT_EQ(CropGeometry::normalizeQuarterTurns(turns), expected) << turns;
}

TEST(QuarterTurns, OddTurnsSwapTheSize)
{
    // Negative turns count too: -1 % 2 is -1 in C++, so testing the raw remainder for 1 would miss
    // that swap.
    const std::pair<int, QSizeF> cases[]
        = {{0, QSizeF(4000, 3000)}, {1, QSizeF(3000, 4000)},  {2, QSizeF(4000, 3000)},
           {3, QSizeF(3000, 4000)}, {-1, QSizeF(3000, 4000)}, {-2, QSizeF(4000, 3000)}};
    for (const auto& [turns, expected] : cases)
        EXPECT_EQ(CropGeometry::rotatedSize(4000, 3000, turns), expected) << turns;
}

} // namespace
} // namespace calipra

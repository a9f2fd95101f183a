/*
 * Checks what dragging does to a crop rectangle measured in fractions of the image. Each table row
 * applies a translation to the same starting rectangle, either to the whole crop or to one corner,
 * and gives the rectangle expected once the limits have been applied.
 */
#include "CalipraKit/Geometry/CropDrag.h"

#include "CalipraKit/tests/CaseName.h"
#include "CalipraKit/tests/CropRectNear.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

using CropDrag::Corner;

// Its right edge is at 0.6 and its bottom at 0.8; the expected values below follow from these.
const CropRect start{0.2, 0.3, 0.4, 0.5};

struct MoveCase {
    const char* name;
    double tx;
    double ty;
    CropRect expected;
};

class MovedCrop : public testing::TestWithParam<MoveCase> { };

TEST_P(MovedCrop, KeepsItsSizeInsideTheImage)
{
    const MoveCase& c = GetParam();
    expectNear(CropDrag::moved(start, c.tx, c.ty), c.expected);
}

// The size never changes, so x can reach at most 1 - 0.4 = 0.6 and y at most 1 - 0.5 = 0.5. Each
// axis stops on its own.
INSTANTIATE_TEST_SUITE_P(Cases, MovedCrop,
                         testing::Values(MoveCase{"InsideFollowsTheTranslation", 0.1, -0.2, {0.3, 0.1, 0.4, 0.5}},
                                         MoveCase{"PastTheRightEdgeStopsOnIt", 0.9, 0, {0.6, 0.3, 0.4, 0.5}},
                                         MoveCase{"PastTheTopLeftStopsInTheCorner", -1, -1, {0, 0, 0.4, 0.5}},
                                         MoveCase{"PastTheBottomStopsOnIt", 0, 2, {0.2, 0.5, 0.4, 0.5}}),
                         CaseName());

struct ResizeCase {
    const char* name;
    Corner corner;
    double tx;
    double ty;
    CropRect expected;
};

class ResizedCrop : public testing::TestWithParam<ResizeCase> { };

TEST_P(ResizedCrop, KeepsTheOppositeCornerAndTheMinimumSide)
{
    const ResizeCase& c = GetParam();
    expectNear(CropDrag::resized(start, c.corner, c.tx, c.ty), c.expected);
}

// The corner opposite the dragged one stays fixed, and no side gets shorter than 0.05. Dragging
// the top left by (1, 1) leaves the bottom right at (0.6, 0.8), so the corner stops at (0.55,
// 0.75). Dragging the top right left by 1 keeps x at 0.2 and narrows the width to 0.05.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResizedCrop,
    testing::Values(
        ResizeCase{"TopLeftInside", Corner::topLeft, 0.1, 0.1, {0.3, 0.4, 0.3, 0.4}},
        ResizeCase{"TopLeftPastTheOppositeSideStopsShortOfIt", Corner::topLeft, 1, 1, {0.55, 0.75, 0.05, 0.05}},
        ResizeCase{"TopLeftPastTheImageStopsOnItsEdges", Corner::topLeft, -1, -1, {0, 0, 0.6, 0.8}},
        ResizeCase{"TopRightInside", Corner::topRight, 0.1, -0.1, {0.2, 0.2, 0.5, 0.6}},
        ResizeCase{"TopRightPastTheLeftSideStopsShortOfIt", Corner::topRight, -1, 0, {0.2, 0.3, 0.05, 0.5}},
        ResizeCase{"BottomLeftPastTheImage", Corner::bottomLeft, -1, 1, {0, 0.3, 0.6, 0.7}},
        ResizeCase{"BottomRightPastTheImageStopsOnItsEdges", Corner::bottomRight, 2, 2, {0.2, 0.3, 0.8, 0.7}},
        ResizeCase{"BottomRightPastTheTopLeftStopsShortOfIt", Corner::bottomRight, -1, -1, {0.2, 0.3, 0.05, 0.05}}),
    CaseName());

} // namespace
} // namespace calipra

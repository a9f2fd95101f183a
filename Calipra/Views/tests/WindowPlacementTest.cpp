#include "Calipra/Views/window/WindowPlacement.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

struct PlacementCase {
    const char* name;
    QRect available;
    QSize expectedSize;
    QSize expectedMinimum;
};

class WindowPlacementTest : public testing::TestWithParam<PlacementCase> { };

const QSize kPreferred(1100, 720);
const QSize kMinimum(900, 600);

TEST_P(WindowPlacementTest, FitsTheFreeAreaWithRoomForTheTitleBarAndIsCentredInIt)
{
    const PlacementCase& place = GetParam();

    const WindowPlacement placement = WindowPlacement::on(place.available, kPreferred, kMinimum);

    EXPECT_EQ(placement.geometry.size(), place.expectedSize);
    EXPECT_EQ(placement.minimum, place.expectedMinimum);
    // The frame a window manager adds still lies inside the free area.
    EXPECT_TRUE(place.available.contains(placement.geometry.marginsAdded(WindowPlacement::kFrameAllowance)))
        << placement.geometry.x() << "," << placement.geometry.y();
    const QPoint offCentre
        = placement.geometry.marginsAdded(WindowPlacement::kFrameAllowance).center() - place.available.center();
    EXPECT_LE(offCentre.manhattanLength(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPlacementTest,
    testing::Values(PlacementCase{"FullHd", QRect(0, 0, 1920, 1080), kPreferred, kMinimum},
                    // A panel along the top, and a second screen to the right of the first.
                    PlacementCase{"BelowAPanel", QRect(0, 32, 1366, 736), QSize(1100, 688), kMinimum},
                    PlacementCase{"SecondScreen", QRect(1920, 0, 1280, 1024), kPreferred, kMinimum},
                    // 1600 x 1000 pixels at twice the scale are 800 x 500 points: smaller than the least size.
                    PlacementCase{"ScaledTwice", QRect(0, 0, 800, 500), QSize(784, 452), QSize(784, 452)},
                    PlacementCase{"JustTooNarrow", QRect(0, 0, 1024, 768), QSize(1008, 720), kMinimum}),
    [](const testing::TestParamInfo<PlacementCase>& screen) { return screen.param.name; });

} // namespace
} // namespace calipra

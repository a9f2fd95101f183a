/*
 * Paints a progress ring of 100 × 100 with a red arc on a blue track, then samples four points
 * between the quarter hours. Each test picks a fraction and tells from the colours how far the arc
 * ran and in which direction.
 */
#include "Calipra/Views/sheet/ProgressArcItem.h"
#include "GuiTestApplication.h"
#include "PaintedItemImage.h"


#include <gtest/gtest.h>

namespace calipra {
namespace {

const QColor kArc(255, 0, 0);
const QColor kTrack(0, 0, 255);

QImage paintedArc(double fraction)
{
    ensureGuiApplication();
    ProgressArcItem item;
    item.setSize(QSizeF(100, 100));
    item.setLineWidth(10);
    item.setColor(kArc);
    item.setTrackColor(kTrack);
    item.setFraction(fraction);
    return paintedImage(item);
}

bool isArc(const QImage& image, int x, int y)
{
    // The margins let a pixel pass whose colour is slightly blended by smoothing.
    const QColor pixel = image.pixelColor(x, y);
    return pixel.red() > 200 && pixel.blue() < 60;
}

bool isTrack(const QImage& image, int x, int y)
{
    const QColor pixel = image.pixelColor(x, y);
    return pixel.blue() > 200 && pixel.red() < 60;
}

// Points in the middle of the ring's stroke, named by the clock.
constexpr QPoint kOneThirty(83, 17);
// 33 right of and 33 below the centre (50, 50) is about 47 away, inside a band from 40 to 50.
constexpr QPoint kFourThirty(83, 83);
constexpr QPoint kSevenThirty(17, 83);
constexpr QPoint kTenThirty(17, 17);

TEST(ProgressArcItem, NothingFilledShowsOnlyTheTrack)
{
    const QImage image = paintedArc(0);
    for (const QPoint point : {kOneThirty, kFourThirty, kSevenThirty, kTenThirty})
        EXPECT_TRUE(isTrack(image, point.x(), point.y())) << point.x() << "," << point.y();
}

TEST(ProgressArcItem, ArcRunsClockwiseFromTwelve)
{
    const QImage quarter = paintedArc(0.25);
    // A quarter ends at three o'clock. Half past one is at 0.125 and filled; an anticlockwise arc
    // would fill half past ten instead.
    EXPECT_TRUE(isArc(quarter, kOneThirty.x(), kOneThirty.y()));
    EXPECT_TRUE(isTrack(quarter, kFourThirty.x(), kFourThirty.y()));
    EXPECT_TRUE(isTrack(quarter, kTenThirty.x(), kTenThirty.y()));

    const QImage threeQuarters = paintedArc(0.75);
    EXPECT_TRUE(isArc(threeQuarters, kSevenThirty.x(), kSevenThirty.y()));
    EXPECT_TRUE(isTrack(threeQuarters, kTenThirty.x(), kTenThirty.y()));
}

TEST(ProgressArcItem, FractionsBeyondOneDrawAFullRing)
{
    // Wrapping 1.5 round to a half would leave the left side as track.
    const QImage image = paintedArc(1.5);
    for (const QPoint point : {kOneThirty, kFourThirty, kSevenThirty, kTenThirty})
        EXPECT_TRUE(isArc(image, point.x(), point.y())) << point.x() << "," << point.y();
}

} // namespace
} // namespace calipra

/*
 * Checks SheetLayout's arithmetic from two sides. Three tables pass plain numbers to its static
 * functions for the image height, the tray's place and the picture's size, without building a
 * layout. The last test drives a real object through its setters, where those rules meet: a tray
 * beside the slots takes width from them, which narrows each cell and so changes the image height.
 * Its steps build on the state left by the earlier ones, so their order matters.
 */
#include "Calipra/Views/sheet/SheetLayout.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>

namespace calipra {
namespace {

struct HeightCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its table.
    const char* name;
    double cellWidth;
    // Width over height: 0.75 is a portrait, 4/3 a landscape.
    double widestRatio;
    double chosenHeight;
    // Bounds the picture's longer side: the height of a portrait, but the width of a landscape.
    double pixelLimit;
    double expected;
};

class SheetPhotoHeightTest : public ::testing::TestWithParam<HeightCase> { };

TEST_P(SheetPhotoHeightTest, TheWidestSlotFillsItsColumnBetweenTheChosenSizeAndThePixels)
{
    const HeightCase& given = GetParam();
    EXPECT_DOUBLE_EQ(
        SheetLayout::imageHeightFor(given.cellWidth, given.widestRatio, given.chosenHeight, given.pixelLimit),
        given.expected);
}

// The column's width over the ratio gives the filling height, cut at the pixel limit and then
// raised to at least the chosen height. For 1200 wide at 4/3, filling gives 900, but a width limit
// of 900 allows only 900 / (4/3) = 675. With a limit of 300 that falls to 225, so the chosen 260
// wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetPhotoHeightTest,
    ::testing::Values(HeightCase{"PortraitFillsTheColumn", 300, 0.75, 172, 900, 400},
                      HeightCase{"LandscapeFillsTheColumn", 400, 4.0 / 3.0, 172, 900, 300},
                      HeightCase{"NarrowColumnKeepsTheChosenSize", 200, 4.0 / 3.0, 172, 900, 172},
                      HeightCase{"WideSlotOfAMixedSectionSetsTheHeight", 440, 2.2, 100, 900, 200},
                      HeightCase{"PortraitStopsAtThePicturesHeight", 1000, 0.75, 172, 900, 900},
                      HeightCase{"LandscapeStopsWhereThePicturesWidthEnds", 1200, 4.0 / 3.0, 172, 900, 675},
                      HeightCase{"HalfThePointsOnADenseScreen", 1200, 4.0 / 3.0, 172, 450, 337.5},
                      HeightCase{"ChosenSizeWinsOverThePixels", 1200, 4.0 / 3.0, 260, 300, 260}),
    [](const ::testing::TestParamInfo<HeightCase>& height) { return std::string(height.param.name); });

struct TrayCase {
    const char* name;
    double sheetWidth;
    double chosenHeight;
    bool beside;
};

class TrayPlacementTest : public ::testing::TestWithParam<TrayCase> { };

TEST_P(TrayPlacementTest, BesideOnlyWhileTheSlotsBesideItShowALandscapePhotoWhole)
{
    const TrayCase& given = GetParam();
    // The chosen height counts as much as the width: at 260 a column must be 346.67 wide, but a
    // sheet of 1615 leaves (1615 - 226 - 42) / 4 = 336.75, so the tray is not beside.
    EXPECT_EQ(SheetLayout::trayBesideFor(given.sheetWidth, given.chosenHeight), given.beside);
}

// Beside the 202 wide tray and its 24 gap, four columns with 3 × 14 between them must each be at
// least 4/3 of the chosen height wide: at 172, 229.33 wide, so a sheet of 1185.33.
INSTANTIATE_TEST_SUITE_P(Cases, TrayPlacementTest,
                         ::testing::Values(TrayCase{"DefaultWindow", 800, 172, false},
                                           TrayCase{"JustTooNarrow", 1185, 172, false},
                                           TrayCase{"JustWideEnough", 1186, 172, true},
                                           TrayCase{"Maximised", 1615, 172, true},
                                           TrayCase{"MaximisedWithLargePhotos", 1615, 260, false}),
                         [](const ::testing::TestParamInfo<TrayCase>& tray) { return std::string(tray.param.name); });

struct PictureCase {
    const char* name;
    QSizeF area;
    QSizeF pixels;
    double chosenHeight;
    QSizeF expected;
};

class SheetPictureSizeTest : public ::testing::TestWithParam<PictureCase> { };

TEST_P(SheetPictureSizeTest, FittedButNotBlownUpPastItsPixelsAboveTheChosenSize)
{
    const PictureCase& given = GetParam();
    const QSizeF size = SheetLayout::pictureSizeFor(given.area, given.pixels, given.chosenHeight);
    EXPECT_DOUBLE_EQ(size.width(), given.expected.width());
    EXPECT_DOUBLE_EQ(size.height(), given.expected.height());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetPictureSizeTest,
    ::testing::Values(PictureCase{"LargePictureFitsTheArea", {400, 300}, {900, 675}, 172, {400, 300}},
                      PictureCase{"WidePictureFitsTheWidth", {400, 300}, {900, 300}, 172, {400, 400.0 / 3}},
                      PictureCase{"SmallPictureKeepsItsPixels", {400, 300}, {240, 180}, 172, {240, 180}},
                      PictureCase{"TinyPictureGrowsToTheChosenSize", {400, 300}, {120, 90}, 172, {172 * 4.0 / 3, 172}},
                      PictureCase{"ChosenSizeBeyondTheColumnStopsAtTheWidth", {200, 260}, {120, 90}, 260, {200, 150}},
                      PictureCase{"NoPictureYet", {400, 300}, {0, 0}, 172, {0, 0}}),
    [](const ::testing::TestParamInfo<PictureCase>& picture) { return std::string(picture.param.name); });

TEST(SheetLayout, TheSlotsMakeRoomForTheTrayOnlyWhileItIsShownBeside)
{
    SheetLayout layout;
    QSignalSpy changed(&layout, &SheetLayout::layoutChanged);
    layout.setWidth(1614);
    layout.setChosenHeight(172);
    // The width alone would do for a tray beside, as 1614 is above 1185.33, but a tray that isn't
    // shown takes no room.
    EXPECT_FALSE(layout.trayBeside());
    EXPECT_DOUBLE_EQ(layout.slotsWidth(), 1614);
    EXPECT_DOUBLE_EQ(layout.cellWidth(), (1614 - 42) / 4.0);

    layout.setTrayShown(true);
    EXPECT_TRUE(layout.trayBeside());
    EXPECT_DOUBLE_EQ(layout.slotsWidth(), 1614 - SheetLayout::kTrayWidth - SheetLayout::kTrayGap);
    EXPECT_DOUBLE_EQ(layout.cellWidth(), (1614 - 226 - 42) / 4.0);
    // The same value again changes nothing.
    const qsizetype signals = changed.size();
    layout.setTrayShown(true);
    layout.setWidth(1614);
    EXPECT_EQ(changed.size(), signals);

    // A dense screen halves the pixels' reach in points.
    layout.setWidth(2400);
    // Each cell is 533 wide, so a portrait fills it at 710.67 high, still within the pixels' reach
    // at the initial ratio.
    EXPECT_DOUBLE_EQ(layout.imageHeight(0.75), (2400 - 226 - 42) / 4.0 / 0.75);
    layout.setDevicePixelRatio(2);
    EXPECT_DOUBLE_EQ(layout.imageHeight(0.75), 450);
}

} // namespace
} // namespace calipra

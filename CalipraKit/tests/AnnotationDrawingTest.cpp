/*
 * Checks how AnnotationDrawing turns a pixel position into a fraction of the image, and what its
 * strokes look like once painted. The first part is a table of positions run through one
 * parameterised test. The second paints strokes on a white canvas with drawnOnWhite and reads the
 * pixels back, singly for colour or down one column with darkRows for thickness.
 */
#include "CalipraKit/Drawing/AnnotationDrawing.h"
#include "CalipraKit/tests/CaseName.h"

#include <QImage>

#include <limits>

namespace calipra {
namespace {

struct PointCase {
    std::string name;
    QPointF position;
    QSizeF size;
    std::optional<AnnotationPoint> expected;
};

class NormalizedPoint : public testing::TestWithParam<PointCase> { };

TEST_P(NormalizedPoint, IsAFractionOfTheImageClampedToItsEdges)
{
    const PointCase& c = GetParam();
    EXPECT_EQ(AnnotationDrawing::normalizedPoint(c.position, c.size), c.expected);
}

// NaN fails every ordered comparison, so clamping does not settle it by itself. The NotANumber row
// expects 0 for x, while y is still computed normally as 20 / 40 = 0.5.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(AnnotationDrawing, NormalizedPoint,
                         testing::Values(PointCase{"Inside", {50, 10}, {200, 40}, AnnotationPoint{0.25, 0.25}},
                                         PointCase{"Corners", {200, 40}, {200, 40}, AnnotationPoint{1, 1}},
                                         PointCase{"PastTheFarEdges", {260, 90}, {200, 40}, AnnotationPoint{1, 1}},
                                         PointCase{"PastTheNearEdges", {-3, -0.5}, {200, 40}, AnnotationPoint{0, 0}},
                                         PointCase{"NotANumber", {kNaN, 20}, {200, 40}, AnnotationPoint{0, 0.5}},
                                         PointCase{"NoWidth", {0, 0}, {0, 40}, std::nullopt},
                                         PointCase{"NoHeight", {0, 0}, {200, 0}, std::nullopt},
                                         PointCase{"NoImage", {10, 10}, {0, 0}, std::nullopt}),
                         CaseName());

QImage drawnOnWhite(const QList<AnnotationStroke>& strokes, QSize size)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    AnnotationDrawing::draw(painter, strokes, canvas.size());
    return canvas;
}

// Rows of the column x that the drawing darkened.
int darkRows(const QImage& image, int x)
{
    // A row counts as dark below grey level 200, which leaves out faint tints. The blue #1971C2
    // counts: qGray gives (25 * 11 + 113 * 16 + 194 * 5) / 32 = 95.
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
    return rows;
}

TEST(AnnotationDrawing, StrokesScaleWithTheImageInTheirColour)
{
    // Points measured from the top-left: a line 10 pixels wide centred at y = 25 covers rows 20 to 29.
    const AnnotationStroke stroke{"#1971C2", 0.05, {{0.1, 0.25}, {0.9, 0.25}}};
    const QImage image = drawnOnWhite({stroke}, QSize(200, 100));
    EXPECT_EQ(image.pixelColor(100, 25), QColor(0x19, 0x71, 0xC2));
    // 5 % of 200 pixels wide.
    EXPECT_EQ(darkRows(image, 100), 10);
    // The line starts at x = 0.1 * 200 = 20. Even a cap reaching half the line width further would
    // stop at 15, so column 10 must still be white.
    EXPECT_EQ(image.pixelColor(10, 25), QColor(Qt::white)) << "before the first point";
}

TEST(AnnotationDrawing, ThinStrokesStayVisibleAndSinglePointsAreSkipped)
{
    // 0.505 * 100 = 50.5 is the middle of pixel row 50, so a line one pixel wide fills that row
    // alone instead of straddling two.
    const QList<AnnotationPoint> across{{0.1, 0.505}, {0.9, 0.505}};
    // The requested width is 0.0001 * 100 = 0.01 pixels; one dark row shows that it was raised to
    // a visible minimum.
    EXPECT_EQ(darkRows(drawnOnWhite({{"#000000", 0.0001, across}}, QSize(100, 100)), 50), 1);
    EXPECT_EQ(darkRows(drawnOnWhite({{"#000000", 0.05, {{0.5, 0.5}}}}, QSize(100, 100)), 50), 0);
    // Unreadable colours draw black.
    EXPECT_EQ(drawnOnWhite({{"not a colour", 0.05, across}}, QSize(100, 100)).pixelColor(50, 50), QColor(Qt::black));
}

} // namespace
} // namespace calipra

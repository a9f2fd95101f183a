/*
 * Checks the outline that each slot draws and the item that paints it. The path tests build a path
 * in one fixed rectangle, take it apart into subpaths and lone lines, and compare points with
 * fractions of the rectangle scaled by at(). The item tests go one step further: they paint a
 * square item into an image and read off which columns hold ink, so the direction a profile faces
 * is judged from the finished picture.
 */
#include "Calipra/Views/sheet/SlotSilhouette.h"
#include "Calipra/Views/sheet/SlotSilhouetteItem.h"
#include "GuiTestApplication.h"
#include "PaintedItemImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace calipra {
namespace {

// Width and height differ so that swapped axes show up: at(0.3, 0.42) is (30, 84) here, but would
// be (42, 60) the other way round.
const QRectF kRect(0, 0, 100, 200);

QPointF at(double a, double b)
{
    return {a * kRect.width(), b * kRect.height()};
}

// The straight segments of a path: a move followed directly by a line, as (from, to).
QList<QLineF> straightSegments(const QPainterPath& path)
{
    QList<QLineF> lines;
    for (int i = 0; i + 1 < path.elementCount(); ++i) {
        const QPainterPath::Element from = path.elementAt(i);
        const QPainterPath::Element to = path.elementAt(i + 1);
        // A line counts only when the path ends after it or moves on. An outline that starts with
        // a line and continues, such as a rectangle, is therefore not taken for a lone line.
        const bool lineEndsThere = i + 2 >= path.elementCount() || path.elementAt(i + 2).isMoveTo();
        if (from.isMoveTo() && to.isLineTo() && lineEndsThere)
            lines.append(QLineF(from, to));
    }
    return lines;
}

int subpathCount(const QPainterPath& path)
{
    int count = 0;
    // A subpath starts with exactly one move, and closing it adds at most a line, so the moves
    // give the count.
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i).isMoveTo() ? 1 : 0;
    return count;
}

void expectNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

// What one slot is expected to draw. The straight lines are part of the subpaths: 7 subpaths with
// 5 lines leave 2 curved ones, the lips.
struct SlotDrawing {
    ABOSlot slot;
    int subpaths;
    int straightLines;
    bool mirrored;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SlotDrawing. Without it a failure would print the raw bytes of the struct.
void PrintTo(const SlotDrawing& drawing, std::ostream* out)
{
    *out << rawValue(drawing.slot).toStdString();
}

// Ends the test's name with the slot instead of an index. GoogleTest requires these names to be
// unique and free of spaces and punctuation, which the raw values must therefore be too.
std::string slotName(const testing::TestParamInfo<SlotDrawing>& param)
{
    return rawValue(param.param.slot).toStdString();
}

class SlotSilhouetteBySlot : public testing::TestWithParam<SlotDrawing> { };

// Ellipse head + shoulders; one closed profile; two lips + five teeth; two arches + six
// radial lines; the film outline + the two arms of the cross.
INSTANTIATE_TEST_SUITE_P(
    AllSlots, SlotSilhouetteBySlot,
    testing::Values(SlotDrawing{ABOSlot::frontalRest, 2, 0, false}, SlotDrawing{ABOSlot::frontalSmiling, 2, 0, false},
                    SlotDrawing{ABOSlot::profileRight, 1, 0, false}, SlotDrawing{ABOSlot::profileLeft, 1, 0, true},
                    SlotDrawing{ABOSlot::intraoralFrontal, 7, 5, false},
                    SlotDrawing{ABOSlot::intraoralOpenBite, 7, 5, false},
                    SlotDrawing{ABOSlot::buccalRight, 7, 5, false}, SlotDrawing{ABOSlot::buccalLeft, 7, 5, false},
                    SlotDrawing{ABOSlot::occlusalUpper, 8, 6, false}, SlotDrawing{ABOSlot::occlusalLower, 8, 6, false},
                    SlotDrawing{ABOSlot::panoramic, 3, 2, false}, SlotDrawing{ABOSlot::ceph, 3, 2, false}),
    slotName);

TEST_P(SlotSilhouetteBySlot, DrawsItsShapeInsideTheRectangle)
{
    // boundingRect() follows the curves themselves, whereas controlPointRect() would also take in
    // the control points and fail the last check. The margin of 1e-9 there only absorbs rounding.
    const QPainterPath path = SlotSilhouette::path(GetParam().slot, kRect);
    EXPECT_EQ(subpathCount(path), GetParam().subpaths);
    EXPECT_EQ(straightSegments(path).size(), GetParam().straightLines);
    EXPECT_EQ(SlotSilhouette::mirrored(GetParam().slot), GetParam().mirrored);
    // Every drawing stays inside its rectangle, although some control points lie outside it.
    EXPECT_TRUE(kRect.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(path.boundingRect()));
}

TEST(SlotSilhouette, SmileTeethStandEveryTenthFromThreeToSeven)
{
    const QList<QLineF> teeth = straightSegments(SlotSilhouette::path(ABOSlot::buccalLeft, kRect));
    // Stops the test here on a wrong count, before the loop indexes past the end.
    ASSERT_EQ(teeth.size(), 5);
    for (int i = 0; i < 5; ++i) {
        // In the 100 × 200 rectangle the first tooth runs from (30, 84) to (30, 116) and the last
        // stands at x = 70.
        expectNear(teeth[i].p1(), at(0.3 + i * 0.1, 0.42));
        expectNear(teeth[i].p2(), at(0.3 + i * 0.1, 0.58));
    }
}

TEST(SlotSilhouette, ArchRadialLinesRunFromTheOuterToTheInnerArch)
{
    const QList<QLineF> radials = straightSegments(SlotSilhouette::path(ABOSlot::occlusalLower, kRect));
    ASSERT_EQ(radials.size(), 6);
    // The angles run from 0.1π to 0.9π. The cosine is subtracted, so the first line is at the left
    // and the last at the right: cos(0.9π) is about -0.951, which puts the outer end at x = 50 +
    // 32.3 = 82.3, and the first line's outer end mirrors it at 17.7.
    const double lastAngle = 0.9 * std::numbers::pi;
    expectNear(radials.last().p1(), at(0.5 - 0.34 * std::cos(lastAngle), 0.32 + 0.48 * std::sin(lastAngle)));
    expectNear(radials.last().p2(), at(0.5 - 0.22 * std::cos(lastAngle), 0.32 + 0.30 * std::sin(lastAngle)));
    const double firstAngle = 0.1 * std::numbers::pi;
    expectNear(radials.first().p1(), at(0.5 - 0.34 * std::cos(firstAngle), 0.32 + 0.48 * std::sin(firstAngle)));
}

TEST(SlotSilhouette, ProfileIsOneClosedOutlineFromTheForehead)
{
    const QPainterPath path = SlotSilhouette::path(ABOSlot::profileRight, kRect);
    expectNear(path.elementAt(0), at(0.34, 0.10));
    // Seven cubic curves of three elements each, then the closing line back to the start.
    ASSERT_EQ(path.elementCount(), 1 + 7 * 3 + 1);
    // A cubic curve is stored as two control points and then its end point, so element 3 is where
    // the first curve ends.
    expectNear(path.elementAt(3), at(0.66, 0.30));
    // Of the 23 elements, index 21 ends the seventh curve and index 22 is the closing line. The
    // curve stops at x = 30, short of the start at x = 34, which is why closing adds an element at
    // all.
    expectNear(path.elementAt(path.elementCount() - 2), at(0.30, 0.10));
    expectNear(path.elementAt(path.elementCount() - 1), at(0.34, 0.10));
}

TEST(SlotSilhouette, FrontalHeadAndRadiographFilmHaveTheirBoxes)
{
    const QPainterPath face = SlotSilhouette::path(ABOSlot::frontalRest, kRect);
    // The first polygon is the head only as long as the head is added to the path before the
    // shoulders.
    const QRectF head = face.toSubpathPolygons().first().boundingRect();
    EXPECT_NEAR(head.left(), 28, 1e-6);
    EXPECT_NEAR(head.top(), 12, 1e-6);
    EXPECT_NEAR(head.width(), 44, 1e-6);
    EXPECT_NEAR(head.height(), 116, 1e-6);

    const QRectF film = SlotSilhouette::path(ABOSlot::ceph, kRect).toSubpathPolygons().first().boundingRect();
    // The film spans 0.12 to 0.88 of the width and 0.18 to 0.82 of the height, centred both ways.
    EXPECT_NEAR(film.left(), 12, 1e-6);
    EXPECT_NEAR(film.right(), 88, 1e-6);
    EXPECT_NEAR(film.top(), 36, 1e-6);
    EXPECT_NEAR(film.bottom(), 164, 1e-6);
}

// The columns of an image that hold any ink, as (first, last).
std::pair<int, int> inkedColumns(const QImage& image)
{
    // These start values lie outside the image, so the first inked pixel replaces both. A blank
    // image returns (width, -1), which the test for an unknown slot relies on.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Even the faint pixels of an antialiased edge count as ink, so the range can be
            // slightly wider than the ideal outline.
            if (qAlpha(image.pixel(x, y)) > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

QImage paintedSilhouette(const QString& slot)
{
    // The application has to exist before a Qt Quick item is created.
    ensureGuiApplication();
    SlotSilhouetteItem item;
    // At 100 pixels wide, a column number reads directly as a percentage of the width.
    item.setSize(QSizeF(100, 100));
    item.setSlot(slot);
    return paintedImage(item);
}

TEST(SlotSilhouetteItem, LeftProfileFacesLeftAndRightProfileFacesRight)
{
    // The nose reaches 0.84 of the width on the side the face looks to; the back of the head
    // stays near 0.2 on the other.
    const auto [rightFirst, rightLast] = inkedColumns(paintedSilhouette(QStringLiteral("profileRight")));
    const auto [leftFirst, leftLast] = inkedColumns(paintedSilhouette(QStringLiteral("profileLeft")));
    EXPECT_GE(rightLast, 82);
    EXPECT_GE(rightFirst, 15);
    EXPECT_LE(leftFirst, 18);
    EXPECT_LE(leftLast, 85);
    // In 100 columns, mirroring takes column c to 99 - c: a nose ending at column 84 on the right
    // begins at 15 on the left. Two columns are allowed for antialiased edges.
    EXPECT_NEAR(leftFirst, 99 - rightLast, 2);
}

TEST(SlotSilhouetteItem, UnknownSlotDrawsNothing)
{
    const auto [first, last] = inkedColumns(paintedSilhouette(QStringLiteral("nose")));
    EXPECT_EQ(last, -1);
}

} // namespace
} // namespace calipra

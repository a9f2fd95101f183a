/*
 * Checks how the annotation canvas turns positions into strokes, keeps them and paints them. Each
 * test gets a fresh canvas of 200 × 100, so a position becomes a fraction by dividing x by 200 and
 * y by 100. Points gather through addPoint until endStroke stores them as one stroke, and the
 * count of strokesEdited tells edits from strokes that are merely loaded.
 */
#include "Calipra/Views/viewer/AnnotationCanvasItem.h"
#include "GuiTestApplication.h"
#include "PaintedItemImage.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace calipra {
namespace {

// A canvas over a photo shown 200 × 100.
class AnnotationCanvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureGuiApplication();
        m_canvas = std::make_unique<AnnotationCanvasItem>();
        m_canvas->setSize(QSizeF(200, 100));
    }

    std::unique_ptr<AnnotationCanvasItem> m_canvas;
};

TEST_F(AnnotationCanvas, DragKeepsAStrokeOfClampedPointsAndReportsIt)
{
    QSignalSpy edited(m_canvas.get(), &AnnotationCanvasItem::strokesEdited);
    m_canvas->setColorHex(QStringLiteral("#2F9E44"));
    m_canvas->setWidthFrac(0.01);

    m_canvas->addPoint(QPointF(20, 10));
    m_canvas->addPoint(QPointF(100, 50));
    // Outside the canvas on both axes: 260 / 200 = 1.3 is clamped to 1.0, and -5 / 100 = -0.05 to
    // 0.0.
    m_canvas->addPoint(QPointF(260, -5));
    EXPECT_EQ(m_canvas->currentPointCount(), 3);
    m_canvas->endStroke();

    const QList<AnnotationStroke> expected{{"#2F9E44", 0.01, {{0.1, 0.1}, {0.5, 0.5}, {1.0, 0.0}}}};
    EXPECT_EQ(m_canvas->strokeList(), expected);
    EXPECT_EQ(m_canvas->currentPointCount(), 0);
    EXPECT_EQ(edited.count(), 1);

    // QML reads the strokes as a photo's `annotations` and can hand them back.
    const QVariantList strokes = m_canvas->property("strokes").toList();
    ASSERT_EQ(strokes.size(), 1);
    EXPECT_EQ(strokes.first().toMap().value(QStringLiteral("colorHex")), QStringLiteral("#2F9E44"));
    AnnotationCanvasItem other;
    // Passing the list to a second canvas checks both directions of the conversion against each
    // other.
    other.setProperty("strokes", strokes);
    EXPECT_EQ(other.strokeList(), expected);
}

TEST_F(AnnotationCanvas, AClickOrAPhotoWithoutAreaLeavesNoStroke)
{
    QSignalSpy edited(m_canvas.get(), &AnnotationCanvasItem::strokesEdited);
    m_canvas->addPoint(QPointF(20, 10));
    // A single point makes no stroke, so ending it drops the point and reports nothing.
    m_canvas->endStroke();
    EXPECT_EQ(m_canvas->currentPointCount(), 0);

    // Without a width and height there is nothing to take fractions of, so the two points below
    // are not kept.
    m_canvas->setSize(QSizeF(0, 0));
    m_canvas->addPoint(QPointF(0, 0));
    m_canvas->addPoint(QPointF(10, 10));
    EXPECT_EQ(m_canvas->currentPointCount(), 0);
    m_canvas->endStroke();

    EXPECT_TRUE(m_canvas->strokeList().isEmpty());
    EXPECT_EQ(edited.count(), 0);
}

TEST_F(AnnotationCanvas, UndoAndClearReportOnlyWhatTheyRemove)
{
    const AnnotationStroke a{"#E03131", 0.006, {{0, 0}, {1, 1}}};
    const AnnotationStroke b{"#000000", 0.02, {{1, 0}, {0, 1}}};
    QSignalSpy edited(m_canvas.get(), &AnnotationCanvasItem::strokesEdited);
    m_canvas->setStrokeList({a, b, a});
    EXPECT_EQ(edited.count(), 0) << "loading the photo's strokes is no edit";

    m_canvas->undo();
    EXPECT_EQ(m_canvas->strokeList(), (QList<AnnotationStroke>{a, b}));
    m_canvas->clear();
    EXPECT_TRUE(m_canvas->strokeList().isEmpty());
    // One report for undo and one for clear, although clear removed two strokes at once.
    EXPECT_EQ(edited.count(), 2);

    // The list is already empty, so neither call removes anything and the count stays at 2.
    m_canvas->undo();
    m_canvas->clear();
    EXPECT_EQ(edited.count(), 2);
}

TEST_F(AnnotationCanvas, AListThatDoesNotReadIsIgnored)
{
    const QList<AnnotationStroke> kept{{"#E03131", 0.006, {{0, 0}, {1, 1}}}};
    m_canvas->setStrokeList(kept);
    // This entry has a number for its colour and neither width nor points. It must not empty or
    // replace the strokes already there.
    m_canvas->setProperty("strokes", QVariantList{QVariantMap{{QStringLiteral("colorHex"), 1}}});
    EXPECT_EQ(m_canvas->strokeList(), kept);
}

TEST_F(AnnotationCanvas, DrawsStoredStrokesAndTheOneInProgressAtItsSize)
{
    m_canvas->setStrokeList({{"#FF0000", 0.05, {{0.1, 0.25}, {0.9, 0.25}}}});
    m_canvas->setColorHex(QStringLiteral("#0000FF"));
    m_canvas->setWidthFrac(0.05);
    m_canvas->addPoint(QPointF(20, 75));
    m_canvas->addPoint(QPointF(180, 75));

    const QImage image = paintedImage(*m_canvas);
    // The stored line runs at y = 0.25 × 100 = 25 and the unfinished one at y = 75, both from x =
    // 20 to 180, so x = 100 is the middle of each. The point at y = 50 is 25 away from both and
    // must stay transparent.
    EXPECT_EQ(image.pixelColor(100, 25), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(100, 75), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(100, 50).alpha(), 0);
}

} // namespace
} // namespace calipra

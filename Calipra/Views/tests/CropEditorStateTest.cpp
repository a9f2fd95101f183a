/*
 * Checks the crop rectangle, kept in fractions of the image, under moving, resizing by a corner
 * and the presets. Offsets are totals since the drag began, so endDrag must come before the next
 * drag can start from the current rectangle.
 */
#include "Calipra/Views/viewer/CropEditorState.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

void expectRect(const QRectF& actual, const QRectF& expected)
{
    // Sums such as 0.2 + 0.1 are not exact in binary, so equality would be too strict.
    constexpr double tolerance = 1e-12;
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

// Every change of a drag starts from the rectangle the drag found, not from the previous change.
TEST(CropEditorState, ADragFollowsItsTotalTranslation)
{
    CropEditorState state;
    state.setRect(QRectF(0.2, 0.2, 0.4, 0.4));
    state.move(0.1, 0);
    state.move(0.3, 0.1);
    // 0.2 + 0.3 = 0.5 across and 0.2 + 0.1 = 0.3 down; adding up both moves would give 0.6 across.
    expectRect(state.rect(), QRectF(0.5, 0.3, 0.4, 0.4));
    state.endDrag();
    state.resize(3, 0.05, 0);
    state.resize(3, 0.1, 0);
    expectRect(state.rect(), QRectF(0.5, 0.3, 0.5, 0.4));
}

TEST(CropEditorState, UnknownCornersChangeNothing)
{
    CropEditorState state;
    state.setRect(QRectF(0.2, 0.2, 0.4, 0.4));
    state.resize(4, 0.1, 0.1);
    state.resize(-1, 0.1, 0.1);
    expectRect(state.rect(), QRectF(0.2, 0.2, 0.4, 0.4));
}

TEST(CropEditorState, PresetsAreCentredOnTheImageAndFullIsTheWholeImage)
{
    CropEditorState state;
    state.setImageSize(QSizeF(4000, 3000));
    state.setRect(QRectF(0, 0, 0.1, 0.1));
    state.selectPreset(1.0);
    // The square is 3000 pixels wide: 3000 / 4000 = 0.75, which leaves (1 - 0.75) / 2 = 0.125 on
    // the left.
    expectRect(state.rect(), QRectF(0.125, 0, 0.75, 1));
    state.selectFull();
    expectRect(state.rect(), QRectF(0, 0, 1, 1));
}

} // namespace
} // namespace calipra

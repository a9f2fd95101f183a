/*
 * Fits a window into the free area of its screen, with the arithmetic in on() kept apart from the
 * live window that apply() changes.
 */
#include "Calipra/Views/window/WindowPlacement.h"

#include <QScreen>
#include <QWindow>

namespace calipra {

WindowPlacement WindowPlacement::on(const QRect& available, const QSize& preferred, const QSize& minimum)
{
    // A free area of 1366 × 768 at the origin leaves 1350 × 720 from (8, 40).
    const QRect room = available.marginsRemoved(kFrameAllowance);
    const QSize size = preferred.boundedTo(room.size());
    QRect geometry(QPoint(0, 0), size);
    geometry.moveCenter(room.center());
    return WindowPlacement{geometry, minimum.boundedTo(size)};
}

void WindowPlacement::apply(QWindow& window)
{
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        return;
    const WindowPlacement placement = on(screen->availableGeometry(), window.size(), window.minimumSize());
    // The minimum goes first, since an older, larger one could hold the geometry above the fitted
    // size.
    window.setMinimumSize(placement.minimum);
    window.setGeometry(placement.geometry);
}

} // namespace calipra

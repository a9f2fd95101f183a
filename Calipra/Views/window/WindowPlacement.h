#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWindow;

namespace calipra {

// Where the window first shows: at the size it asks for, but never larger than the free area of
// the screen it opens on (with room for the title bar a window manager adds), and centred there;
// its least size shrinks with it, so that a small or scaled screen can still hold it. The
// window's own position is used even without a window manager, which would otherwise leave it
// in the screen's corner.
struct WindowPlacement {
    QRect geometry;
    QSize minimum;

    // The decoration a window manager adds around the content, at most.
    static constexpr QMargins kFrameAllowance{8, 40, 8, 8};

    [[nodiscard]] static WindowPlacement on(const QRect& available, const QSize& preferred, const QSize& minimum);

    // Sizes and places the window, not yet shown, on its screen.
    static void apply(QWindow& window);

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

} // namespace calipra

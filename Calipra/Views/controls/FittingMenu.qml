import QtQuick
import QtQuick.Controls

// A menu as wide as its widest item needs, so that no title or key combination is cut in any
// language; the style's width is the least it takes.
Menu {
    id: menu

    // What the widest item needs: its content and its padding.
    readonly property real widestItem: {
        let widest = 0
        for (let index = 0; index < count; ++index) {
            const item = itemAt(index)
            if (item)
                widest = Math.max(widest, item.implicitContentWidth + item.leftPadding + item.rightPadding)
        }
        return widest
    }

    width: Math.max(implicitWidth, widestItem + leftPadding + rightPadding)
}

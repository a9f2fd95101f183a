import QtQuick
import QtQuick.Controls

// One segment of a row of exclusive choices: as wide as its title, checked while it is the
// choice, its title elided when the row gives it less room.
Button {
    id: segment

    required property bool chosen

    // As wide as the title, not the style's minimum button width.
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    horizontalPadding: 8
    checkable: true
    checked: chosen
    highlighted: checked
    ToolTip.visible: hovered && contentItem.truncated
    ToolTip.text: text
    Accessible.name: text
    // The choice is the owner's: a click reports it and leaves the check to `chosen`.
    onClicked: checked = Qt.binding(() => segment.chosen)

    contentItem: Label {
        text: segment.text
        font: segment.font
        color: segment.palette.buttonText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}

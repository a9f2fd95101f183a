import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// A bordered button showing a symbol, with a title after it when it has one, and a tooltip
// when it has one.
Button {
    id: button

    required property string symbol
    property string toolTip: ""
    property color symbolColor: Theme.accent

    // A symbol alone makes a small square-ish button, not one of the style's minimum width.
    implicitWidth: text === "" ? implicitContentWidth + leftPadding + rightPadding
                               : Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                          implicitContentWidth + leftPadding + rightPadding)
    ToolTip.visible: hovered && toolTip !== ""
    ToolTip.text: toolTip
    ToolTip.delay: 600

    contentItem: RowLayout {
        spacing: 5

        Icon {
            Layout.alignment: Qt.AlignVCenter
            symbol: button.symbol
            size: button.font.pixelSize + 4
            color: button.symbolColor
            opacity: button.enabled ? 1 : 0.4
        }
        Label {
            Layout.alignment: Qt.AlignVCenter
            visible: button.text !== ""
            text: button.text
            font: button.font
            color: button.palette.buttonText
            opacity: button.enabled ? 1 : 0.4
        }
    }
}

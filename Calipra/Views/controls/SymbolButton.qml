import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// A bordered button showing a symbol, with its title after it when it has one.
Button {
    id: button

    required property string symbol
    // Shown on hover; for buttons without a title.
    property string tip: ""
    property color symbolColor: Theme.primaryText

    // Narrower than the style's minimum when only a symbol shows.
    implicitWidth: Math.max(36, implicitContentWidth + leftPadding + rightPadding)
    ToolTip.visible: hovered && tip !== ""
    ToolTip.text: tip
    Accessible.name: text !== "" ? text : tip
    Accessible.description: text !== "" ? tip : ""

    contentItem: RowLayout {
        spacing: 5

        Icon {
            Layout.alignment: Qt.AlignHCenter
            symbol: button.symbol
            size: button.font.pixelSize + 4
            color: button.symbolColor
            // The title dims with the style's disabled colours; the symbol follows it.
            opacity: button.enabled ? 1 : 0.4
        }
        Label {
            visible: button.text !== ""
            text: button.text
            font: button.font
        }
    }
}

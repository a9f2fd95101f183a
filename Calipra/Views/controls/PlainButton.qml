import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// A borderless button: its title, with an optional symbol before it, and no background.
AbstractButton {
    id: button

    property string symbol: ""
    // Shown on hover; names a button without a title.
    property string tip: ""
    property color textColor: Theme.primaryText

    hoverEnabled: true
    ToolTip.visible: hovered && tip !== ""
    ToolTip.text: tip
    Accessible.name: text !== "" ? text : tip
    padding: 2
    opacity: enabled ? (pressed ? 0.6 : 1) : 0.4

    contentItem: RowLayout {
        spacing: 3

        Icon {
            visible: button.symbol !== ""
            symbol: button.symbol
            size: button.font.pixelSize + 3
            color: button.textColor
        }
        Label {
            visible: button.text !== ""
            text: button.text
            font: button.font
            color: button.textColor
        }
    }
}

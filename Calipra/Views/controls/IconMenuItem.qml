import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// A menu item with a symbol before its title; destructive items are drawn in red.
MenuItem {
    id: item

    required property string symbol
    property bool destructive: false

    contentItem: RowLayout {
        spacing: 8

        Icon {
            symbol: item.symbol
            size: 14
            color: item.destructive ? Theme.destructive : Theme.accent
            opacity: item.enabled ? 1 : 0.4
        }
        Label {
            Layout.fillWidth: true
            text: item.text
            color: item.destructive ? Theme.destructive : item.enabled ? Theme.primaryText : Theme.tertiaryText
            elide: Text.ElideRight
        }
    }
}

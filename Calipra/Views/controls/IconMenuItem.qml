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
        }
        Label {
            Layout.fillWidth: true
            text: item.text
            color: item.destructive ? Theme.destructive : Theme.primaryText
            elide: Text.ElideRight
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Layouts
import Calipra

// A menu item that shows its key combination after its title: its action's shortcut, or
// `shortcutText` for an item whose shortcut lives elsewhere.
MenuItem {
    id: item

    property string shortcutText: actionKeys.nativeText

    // Never active: it only turns the action's shortcut into the text this desktop shows.
    Shortcut {
        id: actionKeys
        enabled: false
        sequence: item.action && item.action.shortcut ? item.action.shortcut : ""
    }

    contentItem: RowLayout {
        spacing: 16

        IconLabel {
            Layout.fillWidth: true
            alignment: Qt.AlignLeft
            text: item.text
            font: item.font
            color: item.highlighted ? item.palette.highlightedText : item.palette.text
        }
        Label {
            objectName: "shortcutLabel"
            visible: item.shortcutText !== ""
            text: item.shortcutText
            font: item.font
            color: item.highlighted ? item.palette.highlightedText : Theme.secondaryText
        }
    }
}

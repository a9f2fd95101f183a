import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// A titled group of a tool column: the title in small bold capitals, then the group's controls.
ColumnLayout {
    id: group

    required property string title
    default property alias controls: body.data

    spacing: 8

    Label {
        text: group.title
        font.capitalization: Font.AllUppercase
        font.pixelSize: TextStyle.caption2
        font.bold: true
        color: Theme.secondaryText
    }
    ColumnLayout {
        id: body
        Layout.fillWidth: true
        spacing: 8
    }
}

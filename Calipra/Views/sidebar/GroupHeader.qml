import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The clickable header of one group of the patient list.
Item {
    id: header

    // The group's name; empty for the patients in no group.
    required property string name
    required property bool collapsed
    required property int count
    required property int completeCount

    signal toggled()

    implicitHeight: content.implicitHeight + 6
    implicitWidth: content.implicitWidth + 12
    Accessible.role: Accessible.Button
    Accessible.name: title.text

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        spacing: 5

        Icon {
            symbol: header.collapsed ? "chevron.right" : "chevron.down"
            size: 12
            color: Theme.secondaryText
        }
        Icon {
            symbol: header.name === "" ? "tray" : "folder"
            size: TextStyle.caption2 + 3
            color: Theme.accent
        }
        Label {
            id: title
            objectName: "sectionTitle"
            text: header.name === "" ? qsTr("Ungrouped") : header.name
            font.capitalization: Font.AllUppercase
            font.pixelSize: TextStyle.caption2
            font.bold: true
            font.letterSpacing: 0.5
            color: Theme.secondaryText
        }
        Label {
            objectName: "sectionCount"
            text: header.count
            font.pixelSize: TextStyle.caption2
            color: Theme.tertiaryText
        }
        Item {
            Layout.fillWidth: true
        }
        Label {
            objectName: "sectionComplete"
            visible: header.completeCount > 0
            text: qsTr("%1 ✓").arg(header.completeCount)
            font.pixelSize: TextStyle.caption2
            color: Theme.complete
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: header.toggled()
    }
}

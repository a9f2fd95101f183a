import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The clickable header of one group of the patient list. Tab reaches it, and Space or Enter
// collapses or expands the group.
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
    activeFocusOnTab: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            header.toggled()
            event.accepted = true
        }
    }

    Rectangle {
        objectName: "focusMark"
        anchors.fill: parent
        visible: header.activeFocus
        radius: 6
        color: "transparent"
        border.color: Theme.accent
        border.width: 2
    }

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

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// One trashed patient with its restore and delete-for-good buttons.
Rectangle {
    id: row

    required property string title

    signal restore()
    signal deletePermanently()

    implicitHeight: content.implicitHeight + 12
    radius: 8
    color: Theme.surface

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 10

        Icon {
            symbol: "person.crop.square"
            size: 16
            color: Theme.secondaryText
        }
        Label {
            Layout.fillWidth: true
            text: row.title
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        PlainButton {
            objectName: "restoreButton"
            text: qsTr("Restore")
            textColor: Theme.accent
            onClicked: row.restore()
        }
        PlainButton {
            objectName: "deletePermanentlyButton"
            symbol: "trash"
            textColor: Theme.destructive
            tip: qsTr("Delete permanently")
            onClicked: row.deletePermanently()
        }
    }
}

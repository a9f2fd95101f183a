import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// Actions on every patient of the multi-selection.
Rectangle {
    id: bar

    required property AppModel model
    required property WindowState state
    required property SidebarListing listing

    implicitHeight: content.implicitHeight + 14
    color: Theme.surface

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 8

        Label {
            objectName: "multiCount"
            text: bar.model.patients.selectedPatientIDs.length
            font.pixelSize: TextStyle.caption
            font.bold: true
            color: Theme.accent
        }
        PlainButton {
            objectName: "moveToButton"
            text: qsTr("Move to")
            symbol: "folder"
            font.pixelSize: TextStyle.caption
            textColor: Theme.accent
            onClicked: moveMenu.popup(0, height)

            MoveToGroupMenu {
                id: moveMenu
                groups: bar.model.patients.groupsList
                onGroupChosen: name => bar.model.patients.assignGroup(name, bar.listing.selectedIDs())
                onNewGroupRequested: {
                    bar.state.newGroupName = ""
                    bar.state.showNewGroup = true
                }
                onRemoveRequested: bar.model.patients.assignGroup("", bar.listing.selectedIDs())
            }
        }
        Item {
            Layout.fillWidth: true
        }
        PlainButton {
            objectName: "deleteSelectedButton"
            symbol: "trash"
            textColor: Theme.destructive
            Accessible.name: qsTr("Delete selected")
            onClicked: bar.state.confirmingBatchDelete = true
        }
        PlainButton {
            objectName: "clearSelectionButton"
            text: qsTr("Clear")
            font.pixelSize: TextStyle.caption
            onClicked: bar.model.patients.clearPatientSelection()
        }
    }
}

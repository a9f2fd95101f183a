import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// Actions on all of several selected patients at once.
Item {
    id: view

    required property AppModel model
    required property WindowState state
    required property SidebarListing listing

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width, implicitWidth)
        spacing: 18

        Icon {
            Layout.alignment: Qt.AlignHCenter
            symbol: "person.2.crop.square.stack"
            size: 52
            color: Theme.secondaryText
        }
        Label {
            objectName: "selectedCountTitle"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("%1 patients selected").arg(view.model.patients.selectedPatientIDs.length)
            font.pixelSize: TextStyle.title2
            font.bold: true
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Apply an action to all of them.")
            color: Theme.secondaryText
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 12

            SymbolButton {
                objectName: "exportSelectedButton"
                text: qsTr("Export ABO records…")
                symbol: "square.and.arrow.up.on.square"
                highlighted: true
                onClicked: view.model.exports.batchExportSelectedPatients()
            }
            SymbolButton {
                objectName: "moveToGroupButton"
                text: qsTr("Move to group")
                symbol: "folder"
                onClicked: moveMenu.popup(0, height)

                MoveToGroupMenu {
                    id: moveMenu
                    groups: view.model.patients.groupsList
                    onGroupChosen: name => view.model.patients.assignGroup(name, view.listing.selectedIDs())
                    onNewGroupRequested: {
                        view.state.newGroupName = ""
                        view.state.showNewGroup = true
                    }
                    onRemoveRequested: view.model.patients.assignGroup("", view.listing.selectedIDs())
                }
            }
            SymbolButton {
                objectName: "deleteSelectedButton"
                text: qsTr("Delete selected")
                symbol: "trash"
                symbolColor: Theme.destructive
                palette.buttonText: Theme.destructive
                onClicked: view.state.confirmingBatchDelete = true
            }
            Button {
                objectName: "clearButton"
                text: qsTr("Clear")
                onClicked: view.model.patients.clearPatientSelection()
            }
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Tip: Ctrl-click adds or removes a patient · Shift-click selects a range.")
            font.pixelSize: TextStyle.caption
            color: Theme.tertiaryText
        }
    }
}

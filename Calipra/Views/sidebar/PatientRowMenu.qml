import QtQuick
import QtQuick.Controls
import Calipra

// The context menu of a patient row. Group actions apply to the whole multi-selection when the
// row belongs to it, else to the row's patient alone.
FittingMenu {
    id: menu

    required property AppModel model
    required property WindowState state
    required property SidebarListing listing
    property string patientID: ""

    function openFor(id, row, position) {
        patientID = id
        popup(row, position)
    }

    MenuItem {
        objectName: "editItem"
        text: qsTr("Edit…")
        onTriggered: menu.state.editing = menu.listing.patient(menu.patientID)
    }
    MoveToGroupMenu {
        title: qsTr("Move to group")
        groups: menu.model.patients.groupsList
        onGroupChosen: name => menu.model.patients.assignGroup(name, menu.listing.targetIDs(menu.patientID))
        onNewGroupRequested: {
            menu.model.patients.clickPatient(menu.patientID)
            menu.state.newGroupName = ""
            menu.state.showNewGroup = true
        }
        onRemoveRequested: menu.model.patients.assignGroup("", menu.listing.targetIDs(menu.patientID))
    }
    MenuSeparator {}
    IconMenuItem {
        objectName: "deleteItem"
        text: qsTr("Delete")
        symbol: "trash"
        destructive: true
        onTriggered: {
            const selection = menu.model.patients.selectedPatientIDs
            if (selection.length > 1 && selection.indexOf(menu.patientID) >= 0) {
                menu.state.confirmingBatchDelete = true
            } else {
                menu.model.patients.selectedPatientID = menu.patientID
                menu.state.confirmingDelete = true
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The searchable, grouped patient list. Selection lives in the model; this only draws it and
// passes clicks on with their modifiers.
ScrollView {
    id: list

    required property AppModel model
    required property WindowState state
    required property SidebarListing listing

    function rowClicked(patientID, modifiers) {
        if (modifiers & Qt.ControlModifier)
            model.commandClickPatient(patientID)
        else if (modifiers & Qt.ShiftModifier)
            model.shiftClickPatient(patientID, listing.visibleOrder)
        else
            model.clickPatient(patientID)
    }

    contentWidth: availableWidth
    ScrollBar.vertical.policy: ScrollBar.AsNeeded

    Column {
        width: list.availableWidth
        padding: 6
        spacing: 6

        Repeater {
            model: list.listing.sections

            delegate: Column {
                id: section

                required property var modelData
                readonly property bool collapsed: list.state.collapsedGroups.indexOf(modelData.name) >= 0

                width: parent.width - 12
                spacing: 3

                GroupHeader {
                    width: parent.width
                    visible: list.listing.showsGroups
                    name: section.modelData.name
                    collapsed: section.collapsed
                    count: section.modelData.patients.length
                    completeCount: section.modelData.completeCount
                    onToggled: list.state.toggleCollapsed(section.modelData.name)
                }

                Repeater {
                    model: section.collapsed ? [] : section.modelData.patients

                    delegate: PatientRow {
                        required property var modelData
                        readonly property var progress: list.model.patientProgress[modelData.id]

                        width: section.width
                        patientID: modelData.id
                        title: modelData.title
                        multi: list.model.selectedPatientIDs.indexOf(modelData.id) >= 0
                        current: list.model.selectedPatientIDs.length === 0
                                 && list.model.selectedPatientID === modelData.id
                        hasProgress: progress !== undefined && progress.filled >= 1
                        filled: progress !== undefined ? progress.filled : 0
                        total: list.listing.photoSlotCount
                        complete: progress !== undefined && progress.complete
                        onClicked: modifiers => list.rowClicked(patientID, modifiers)
                        onContextMenuRequested: position => rowMenu.openFor(patientID, this, position)
                    }
                }
            }
        }
    }

    PatientRowMenu {
        id: rowMenu
        objectName: "rowMenu"
        model: list.model
        state: list.state
        listing: list.listing
    }
}

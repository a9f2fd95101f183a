import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The left column: clinic, patient list header, search, list, multi-selection bar and the
// new-patient row.
ColumnLayout {
    id: sidebar

    required property AppModel model
    required property WindowState state
    required property SidebarListing listing

    // Enter on a patient of the list.
    signal patientOpened()

    function focusNewPatient() {
        newPatientRow.focusField()
    }

    function focusPatientList() {
        patientList.focusRows()
    }

    spacing: 0

    // Escape ends a multi-selection anywhere in the window; without one it does nothing.
    Shortcut {
        sequence: "Escape"
        enabled: sidebar.model.patients.selectedPatientIDs.length > 0
        onActivated: sidebar.model.patients.clearPatientSelection()
    }

    ClinicMenu {
        objectName: "clinicMenu"
        Layout.fillWidth: true
        Layout.leftMargin: 10
        Layout.rightMargin: 10
        Layout.topMargin: 10
        Layout.bottomMargin: 2
        clinics: ClinicListModel {
            model: sidebar.model
        }
        activeClinic: sidebar.model.clinics.activeClinic
        state: sidebar.state
        onClinicChosen: id => sidebar.model.clinics.setActiveClinic(id)
    }
    PatientListHeader {
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        Layout.topMargin: 10
        Layout.bottomMargin: 4
        model: sidebar.model
        state: sidebar.state
    }
    SearchField {
        Layout.fillWidth: true
        Layout.leftMargin: 10
        Layout.rightMargin: 10
        Layout.bottomMargin: 6
        state: sidebar.state
        onListRequested: patientList.focusRows()
    }
    PatientList {
        id: patientList
        objectName: "patientList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: sidebar.model
        state: sidebar.state
        listing: sidebar.listing
        onOpened: sidebar.patientOpened()
    }
    MultiSelectionBar {
        objectName: "multiSelectionBar"
        Layout.fillWidth: true
        visible: sidebar.model.patients.selectedPatientIDs.length > 0
        model: sidebar.model
        state: sidebar.state
        listing: sidebar.listing
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.hairline
    }
    NewPatientRow {
        id: newPatientRow
        Layout.fillWidth: true
        Layout.margins: 8
        model: sidebar.model
        state: sidebar.state
    }
}

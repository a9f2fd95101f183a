import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The right column: several selected patients win over the one on show; without a selected
// patient the welcome text; otherwise the patient's detail.
Item {
    id: detail

    required property AppModel model
    required property WindowState state
    required property SidebarListing listing

    readonly property bool showsSeveral: model.patients.selectedPatientIDs.length >= 2
    readonly property bool showsWelcome: !showsSeveral && !model.patients.selectedPatient

    // Gives the keyboard to the first slot of the patient's sheet, when one is on show.
    function focusSheet() {
        if (patientDetail.item)
            patientDetail.item.focusSheet()
    }

    MultiPatientView {
        objectName: "multiPatientView"
        anchors.fill: parent
        anchors.margins: 40
        visible: detail.showsSeveral
        model: detail.model
        state: detail.state
        listing: detail.listing
    }

    WelcomeView {
        objectName: "welcomeView"
        anchors.fill: parent
        anchors.margins: 40
        visible: detail.showsWelcome
    }

    Loader {
        id: patientDetail
        objectName: "patientDetail"
        anchors.fill: parent
        active: !detail.showsSeveral && !detail.showsWelcome
        sourceComponent: PatientDetail {
            model: detail.model
            state: detail.state
        }
    }
}

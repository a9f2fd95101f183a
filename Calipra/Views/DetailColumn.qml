import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The right column: the welcome text while no patient is selected, else the patient's header.
Item {
    id: detail

    required property AppModel model

    WelcomeView {
        objectName: "welcomeView"
        anchors.fill: parent
        visible: !detail.model.selectedPatient
    }

    ColumnLayout {
        objectName: "patientHeader"
        visible: !!detail.model.selectedPatient
        anchors.fill: parent
        anchors.margins: 20
        spacing: 2

        Label {
            objectName: "patientTitle"
            text: detail.model.selectedPatient ? (detail.model.selectedPatient.displayName ?? detail.model.selectedPatient.code) : ""
            font.pixelSize: TextStyle.title2
            font.bold: true
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Item {
            Layout.fillHeight: true
        }
    }
}

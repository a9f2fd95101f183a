import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// Adds a patient with the code exactly as typed; what an empty code gives is the model's.
RowLayout {
    id: newPatient

    required property AppModel model
    required property WindowState state

    function add() {
        model.patients.addPatient(state.newCode)
        state.newCode = ""
    }
    function focusField() {
        field.forceActiveFocus()
    }

    spacing: 6

    TextField {
        id: field
        objectName: "newPatientField"
        Layout.fillWidth: true
        placeholderText: qsTr("New patient code")
        Accessible.name: placeholderText
        text: newPatient.state.newCode
        onTextEdited: newPatient.state.newCode = text
        onAccepted: newPatient.add()
    }
    Button {
        objectName: "addPatientButton"
        Accessible.name: qsTr("Add patient")
        contentItem: Icon {
            symbol: "plus"
            size: 16
            color: "white"
        }
        background: Rectangle {
            implicitWidth: 32
            implicitHeight: 28
            radius: 6
            color: Theme.accent
            opacity: parent.pressed ? 0.75 : 1
        }
        onClicked: newPatient.add()
    }
}

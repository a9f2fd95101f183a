import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// Edits the code, name, date of birth and notes of the patient the window hands it. The fields
// start from that patient each time the sheet opens; Save hands them to the model.
FlagDialog {
    id: editor

    required property AppModel model
    // The patient being edited, in the model's QML form; the sheet shows while there is one.
    required property var patient

    property string code: ""
    property string name: ""
    property string notes: ""
    property bool hasDOB: false
    property date dob: new Date()

    readonly property bool canSave: !/^[ \t]*$/.test(code)

    function save() {
        model.patients.updatePatient(patient.id, code, name, notes, hasDOB ? dob : null)
        close()
    }

    shown: patient !== null
    width: 420
    anchors.centerIn: Overlay.overlay
    modal: true
    padding: 20
    onAboutToShow: {
        code = patient.code
        name = patient.displayName ?? ""
        notes = patient.notes
        hasDOB = patient.dateOfBirth !== null
        dob = patient.dateOfBirth ?? new Date()
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: editor.opened && editor.canSave && !notesArea.activeFocus
        onActivated: editor.save()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 14

        Label {
            text: qsTr("Edit patient")
            font.pixelSize: TextStyle.title2
            font.bold: true
        }
        TextField {
            objectName: "codeField"
            Layout.fillWidth: true
            placeholderText: qsTr("Code (anonymised)")
            Accessible.name: placeholderText
            text: editor.code
            onTextEdited: editor.code = text
        }
        TextField {
            objectName: "nameField"
            Layout.fillWidth: true
            placeholderText: qsTr("Display name (optional)")
            Accessible.name: placeholderText
            text: editor.name
            onTextEdited: editor.name = text
        }
        ToggleSwitch {
            objectName: "dobSwitch"
            text: qsTr("Date of birth")
            checked: editor.hasDOB
            onToggled: editor.hasDOB = checked
        }
        DateField {
            objectName: "dobField"
            visible: editor.hasDOB
            Layout.fillWidth: true
            value: editor.dob
            onPicked: date => editor.dob = date
        }
        CaptionLabel {
            id: notesTitle
            text: qsTr("Notes")
        }
        TextArea {
            id: notesArea
            objectName: "notesArea"
            Layout.fillWidth: true
            Accessible.name: notesTitle.text
            Layout.preferredHeight: 90
            text: editor.notes
            onTextChanged: if (text !== editor.notes) editor.notes = text
            font.pixelSize: TextStyle.callout
            wrapMode: TextEdit.Wrap
            background: Rectangle {
                radius: 6
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
            }
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Code keeps the patient anonymised. All data stays on this computer.")
            font.pixelSize: TextStyle.caption
            color: Theme.tertiaryText
            wrapMode: Text.WordWrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: editor.close()
            }
            Button {
                objectName: "saveButton"
                text: qsTr("Save")
                highlighted: true
                enabled: editor.canSave
                onClicked: editor.save()
            }
        }
    }
}

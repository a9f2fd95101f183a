import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// A prompt with one text field. The field edits `text` as the user types; the accept button
// reports it exactly as typed.
FlagDialog {
    id: prompt

    required property string message
    required property string fieldLabel
    required property string acceptText
    property string text: ""

    signal submitted(string text)

    anchors.centerIn: Overlay.overlay
    width: 340
    modal: true
    focus: true
    onOpened: field.forceActiveFocus()
    onAccepted: submitted(text)

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        Label {
            Layout.fillWidth: true
            visible: prompt.message !== ""
            text: prompt.message
            wrapMode: Text.WordWrap
            color: Theme.secondaryText
        }
        TextField {
            id: field
            objectName: "promptField"
            Layout.fillWidth: true
            placeholderText: prompt.fieldLabel
            Accessible.name: placeholderText
            text: prompt.text
            onTextEdited: prompt.text = text
            onAccepted: prompt.accept()
        }
    }

    footer: DialogButtonBox {
        Button {
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "acceptButton"
            text: prompt.acceptText
            highlighted: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}

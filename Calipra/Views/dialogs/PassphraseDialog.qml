import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// Asks for a passphrase in a masked field, and for a new one again in a second field. Each opening
// ends in exactly one of `submitted` or `cancelled`; the typed text leaves only through `submitted`
// and is wiped when the dialog closes.
Dialog {
    id: dialog

    property string message: ""
    // A new passphrase: typed a second time, for the model to compare.
    property bool repeated: false

    property bool answered: false

    signal submitted(string passphrase, string repetition)
    signal cancelled()

    anchors.centerIn: Overlay.overlay
    width: 380
    modal: true
    closePolicy: Popup.CloseOnEscape
    onOpened: {
        answered = false
        field.forceActiveFocus()
    }
    onAccepted: answered = true
    // Answered once closed, so that the answer may open this dialog again (a new passphrase typed
    // differently twice is asked for again).
    onClosed: {
        if (answered)
            submitted(field.text, repeatField.text)
        else
            cancelled()
        field.clear()
        repeatField.clear()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        Label {
            Layout.fillWidth: true
            visible: dialog.message !== ""
            text: dialog.message
            wrapMode: Text.WordWrap
        }
        TextField {
            id: field
            objectName: "passphraseField"
            Layout.fillWidth: true
            echoMode: TextInput.Password
            placeholderText: qsTr("Passphrase")
            Accessible.name: placeholderText
            onAccepted: dialog.repeated ? repeatField.forceActiveFocus() : dialog.accept()
        }
        TextField {
            id: repeatField
            objectName: "repeatPassphraseField"
            Layout.fillWidth: true
            visible: dialog.repeated
            echoMode: TextInput.Password
            placeholderText: qsTr("Repeat passphrase")
            Accessible.name: placeholderText
            onAccepted: dialog.accept()
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "acceptButton"
            text: qsTr("Continue")
            highlighted: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}

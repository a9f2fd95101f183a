import QtQuick
import QtQuick.Controls
import Calipra

// Asks whether a file chosen to save to may be replaced. Each opening ends in exactly one of
// `replaceChosen` or `declined`.
Dialog {
    id: dialog

    property string fileName: ""
    property bool answered: false

    signal replaceChosen()
    signal declined()

    anchors.centerIn: Overlay.overlay
    width: 380
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: qsTr("“%1” already exists. Do you want to replace it?").arg(dialog.fileName)
    onOpened: answered = false
    onAccepted: {
        answered = true
        replaceChosen()
    }
    onClosed: if (!answered) declined()

    contentItem: Label {
        text: dialog.title
        wrapMode: Text.WordWrap
        font.bold: true
    }
    header: null

    footer: DialogButtonBox {
        Button {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "acceptButton"
            text: qsTr("Replace")
            palette.buttonText: Theme.destructive
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}

import QtQuick
import QtQuick.Controls
import Calipra

// A confirmation whose title is the question; the accept button carries the destructive action.
FlagDialog {
    id: confirmation

    required property string acceptText

    anchors.centerIn: Overlay.overlay
    width: 380
    modal: true

    contentItem: Label {
        text: confirmation.title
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
            text: confirmation.acceptText
            palette.buttonText: Theme.destructive
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
            onClicked: confirmation.accept()
        }
    }
}

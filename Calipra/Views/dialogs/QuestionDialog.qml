import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// Asks whether to go ahead with what its title says, its message telling what follows. Each opening
// ends in exactly one of `confirmed` or `declined`; Cancel is the default, so Return never replaces.
Dialog {
    id: dialog

    property string message: ""
    property string acceptLabel: ""
    property bool answered: false

    signal confirmed()
    signal declined()

    anchors.centerIn: Overlay.overlay
    width: 460
    modal: true
    closePolicy: Popup.CloseOnEscape
    header: null
    onOpened: {
        answered = false
        cancelButton.forceActiveFocus()
    }
    onAccepted: {
        answered = true
        confirmed()
    }
    onClosed: if (!answered) declined()

    contentItem: ColumnLayout {
        spacing: 10

        Label {
            objectName: "questionTitle"
            Layout.fillWidth: true
            text: dialog.title
            wrapMode: Text.WordWrap
            font.bold: true
        }
        Label {
            objectName: "questionMessage"
            Layout.fillWidth: true
            visible: dialog.message !== ""
            text: dialog.message
            wrapMode: Text.WordWrap
        }
    }

    footer: DialogButtonBox {
        Button {
            id: cancelButton
            objectName: "cancelButton"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "acceptButton"
            text: dialog.acceptLabel
            palette.buttonText: Theme.destructive
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}

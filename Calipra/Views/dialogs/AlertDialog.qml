import QtQuick
import QtQuick.Controls
import Calipra

// A message with one OK button.
FlagDialog {
    id: alert

    required property string message

    anchors.centerIn: Overlay.overlay
    width: 380
    modal: true

    Label {
        objectName: "alertMessage"
        width: parent.width
        text: alert.message
        wrapMode: Text.WordWrap
    }

    footer: DialogButtonBox {
        Button {
            objectName: "okButton"
            text: qsTr("OK")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}

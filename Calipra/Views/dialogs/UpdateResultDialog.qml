import QtQuick
import QtQuick.Controls
import Calipra

// Shows the outcome of a user-initiated update check.
Dialog {
    id: dialog

    required property UpdaterController updater

    anchors.centerIn: Overlay.overlay
    width: 380
    modal: true
    title: qsTr("Check for Updates")
    standardButtons: Dialog.Ok

    Label {
        id: message
        objectName: "updateMessage"
        width: parent.width
        wrapMode: Text.WordWrap
    }

    Connections {
        target: dialog.updater
        function onCheckFinished(text) {
            message.text = text
            dialog.open()
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

Dialog {
    anchors.centerIn: Overlay.overlay
    width: 360
    modal: true
    title: qsTr("About Calipra")
    standardButtons: Dialog.Ok

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        Label {
            text: qsTr("Calipra %1").arg(Qt.application.version)
            font.pixelSize: TextStyle.title2
            font.bold: true
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("Not a medical device · for clinical photo organisation only.\nYour photos stay on this computer — nothing is uploaded.")
            color: Theme.secondaryText
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// Names what the last export wrote, at the foot of the window, without stopping the user: the
// file manager shows it or the desktop opens it from here. It stays until closed or replaced.
Rectangle {
    id: note

    required property var exports
    readonly property var written: exports.lastExport

    visible: !!written
    width: Math.min(parent.width - 32, row.implicitWidth + 24)
    height: row.implicitHeight + 16
    radius: 10
    color: Theme.surface
    border.color: Theme.hairline

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        anchors.leftMargin: 14
        spacing: 10

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Layout.maximumWidth: 460
            Label {
                objectName: "exportNoteText"
                text: note.written ? note.written.summary : ""
                font.bold: true
                elide: Text.ElideMiddle
                Layout.fillWidth: true
            }
            Label {
                objectName: "exportNotePath"
                text: note.written ? note.written.path : ""
                color: Theme.secondaryText
                font.pixelSize: 11
                elide: Text.ElideMiddle
                Layout.fillWidth: true
            }
        }
        Button {
            objectName: "showInFolderButton"
            text: qsTr("Show in Folder")
            onClicked: FileManager.showInFolder(note.written.path)
        }
        Button {
            objectName: "openExportButton"
            text: qsTr("Open")
            onClicked: FileManager.open(note.written.path)
        }
        SymbolButton {
            objectName: "dismissExportNote"
            symbol: "xmark.circle.fill"
            tip: qsTr("Close")
            onClicked: note.exports.dismissLastExport()
        }
    }
}

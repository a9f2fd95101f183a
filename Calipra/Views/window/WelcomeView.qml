import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// What the detail column shows while no patient is selected.
Item {
    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width, 460)
        spacing: 16

        Icon {
            Layout.alignment: Qt.AlignHCenter
            symbol: "rectangle.3.group.bubble"
            size: 56
            color: Theme.accent
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Welcome to Calipra")
            font.pixelSize: TextStyle.title
            font.bold: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10

            Repeater {
                model: [
                    { symbol: "1.circle", text: qsTr("Add a patient (bottom-left) — use an anonymised code.") },
                    { symbol: "2.circle", text: qsTr("Drag a folder of camera photos onto the sheet — they auto-sort into slots.") },
                    { symbol: "3.circle", text: qsTr("Anonymise, compare T0→T1, and export the ABO record or a before/after.") },
                ]
                delegate: RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 8

                    Icon {
                        Layout.alignment: Qt.AlignTop
                        symbol: modelData.symbol
                        size: TextStyle.callout + 5
                        color: Theme.accent
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData.text
                        wrapMode: Text.WordWrap
                        font.pixelSize: TextStyle.callout
                    }
                }
            }
        }
        Item {
            implicitHeight: 8
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Not a medical device · for clinical photo organisation only.\nYour photos stay on this computer — nothing is uploaded.")
            font.pixelSize: TextStyle.caption
            color: Theme.tertiaryText
            wrapMode: Text.WordWrap
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// Says, at the head of the window, that the last scheduled backup is older than its schedule
// allows, and backs up from here. It goes once a backup is made.
Rectangle {
    id: bar

    required property var schedule

    visible: schedule.warning !== ""
    width: Math.min(parent.width - 32, row.implicitWidth + 24)
    height: row.implicitHeight + 12
    radius: 10
    color: Theme.surface
    border.color: Theme.hairline

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 6
        anchors.leftMargin: 14
        spacing: 10

        Icon {
            symbol: "exclamationmark.triangle.fill"
        }
        Label {
            objectName: "backupWarningText"
            text: bar.schedule.warning
            font.bold: true
        }
        Label {
            text: "—"
        }
        Button {
            objectName: "backUpNowButton"
            text: qsTr("Back Up Now")
            enabled: !bar.schedule.backingUp
            onClicked: bar.schedule.backUpNow()
        }
    }
}

import QtQuick
import QtQuick.Controls
import Calipra

// Dims what it covers and shows the progress of a long piece of work; it takes every click, so
// nothing underneath can be started meanwhile.
Rectangle {
    id: overlay

    required property int done
    required property int total
    property string verb: qsTr("Importing…")
    // For work that cannot count its steps: a moving bar and the verb alone.
    property bool indeterminate: false
    // For work whose steps mean nothing to the user (thousandths of a backup): the bar and the verb.
    property bool showsCounts: true

    color: Qt.rgba(0, 0, 0, 0.45)

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        anchors.centerIn: parent
        width: stack.implicitWidth + 2 * 28
        height: stack.implicitHeight + 2 * 28
        radius: 14
        color: Qt.rgba(0.16, 0.17, 0.18, 0.55)
        border.color: Qt.rgba(1, 1, 1, 0.12)

        Column {
            id: stack
            anchors.centerIn: parent
            spacing: 12

            ProgressBar {
                objectName: "bar"
                width: 240
                from: 0
                to: overlay.total < 1 ? 1 : overlay.total
                value: overlay.done
                indeterminate: overlay.indeterminate
            }
            Text {
                objectName: "counts"
                anchors.horizontalCenter: parent.horizontalCenter
                text: overlay.indeterminate || !overlay.showsCounts
                      ? overlay.verb
                      : qsTr("%1 %2/%3").arg(overlay.verb).arg(overlay.done).arg(overlay.total)
                font.pixelSize: TextStyle.callout
                color: "white"
            }
        }
    }
}

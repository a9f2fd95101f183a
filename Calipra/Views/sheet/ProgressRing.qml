import QtQuick
import Calipra

// How many of a series' photo slots are filled, as a ring; complete series carry a check mark.
Item {
    id: ring

    required property int filled
    required property int total
    required property bool complete
    required property real size

    readonly property real fraction: total >= 1 ? filled / total : 0
    // At least 3 so that a small ring's unfilled track shows beside its fill: a thin arc alone
    // reads as a busy spinner.
    readonly property real lineWidth: Math.max(size * 0.11, 3)
    readonly property bool large: size >= 36

    implicitWidth: size
    implicitHeight: size

    ProgressArc {
        objectName: "arc"
        anchors.fill: parent
        lineWidth: ring.lineWidth
        trackColor: Theme.progressTrack
        color: ring.complete ? Theme.complete : Theme.accent
        fraction: ring.fraction

        Behavior on fraction {
            NumberAnimation {
                duration: 350
                easing.type: Easing.InOutQuad
            }
        }
    }

    Icon {
        objectName: "checkmark"
        anchors.centerIn: parent
        visible: ring.complete
        symbol: "checkmark"
        size: ring.size * (ring.large ? 0.34 : 0.5)
        font.bold: true
        color: Theme.complete
    }

    Column {
        objectName: "counts"
        anchors.centerIn: parent
        visible: ring.large && !ring.complete
        spacing: 0

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: ring.filled
            font.bold: true
            font.pixelSize: ring.size * 0.32
            color: Theme.primaryText
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "/" + ring.total
            font.pixelSize: ring.size * 0.2
            color: Theme.secondaryText
        }
    }
}

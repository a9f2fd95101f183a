import QtQuick
import QtQuick.Controls
import Calipra

// What a slot shows without a picture: for an empty slot a dashed frame with the slot's
// silhouette and "Click or drop", for a photo still loading a solid frame with a spinner.
Item {
    id: placeholder

    required property string slot
    required property real ratio
    // Whether the slot holds a photo whose picture is not there yet.
    required property bool filled
    required property bool targeted
    required property color guideColor

    RoundedFrame {
        objectName: "frame"
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height * Math.max(placeholder.ratio, 0.01))
        height: width / Math.max(placeholder.ratio, 0.01)
        radius: 10
        color: Theme.slotEmpty
        borderColor: placeholder.targeted ? Theme.accent : Theme.hairline
        borderWidth: placeholder.targeted ? 2.5 : 1
        dashed: !placeholder.filled
    }

    Column {
        objectName: "emptyContent"
        anchors.centerIn: parent
        visible: !placeholder.filled
        spacing: 8

        SlotSilhouette {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 52
            height: 52
            slot: placeholder.slot
            color: placeholder.guideColor
            opacity: 0.5
            lineWidth: 2
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Click or drop")
            font.pixelSize: TextStyle.caption2
            color: Theme.secondaryText
        }
    }

    BusyIndicator {
        objectName: "spinner"
        anchors.centerIn: parent
        visible: placeholder.filled
        running: visible
        width: 24
        height: 24
    }
}

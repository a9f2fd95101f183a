import QtQuick
import QtQuick.Controls
import Calipra

// The before photo over the after photo, shown left of a divider that follows the pointer.
Item {
    id: area

    required property ChairsidePresentation presentation

    // The presentation keeps the fraction within 0…1, so the divider stays inside the area.
    readonly property real dividerX: width * presentation.fraction

    clip: true
    Accessible.role: Accessible.Slider
    Accessible.name: qsTr("Before and after")

    ChairsidePhoto {
        objectName: "afterPhoto"
        anchors.fill: parent
        image: area.presentation.afterImage
    }
    Item {
        objectName: "beforeStrip"
        width: area.dividerX
        height: area.height
        clip: true

        ChairsidePhoto {
            objectName: "beforePhoto"
            width: area.width
            height: area.height
            image: area.presentation.beforeImage
        }
    }
    ChairsideCornerLabel {
        objectName: "beforeLabel"
        visible: area.presentation.showsBeforeLabel
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 20
        text: qsTr("BEFORE")
    }
    ChairsideCornerLabel {
        objectName: "afterLabel"
        visible: area.presentation.showsAfterLabel
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        text: qsTr("AFTER")
    }
    Rectangle {
        objectName: "divider"
        x: area.dividerX - width / 2
        width: 2
        height: area.height
        color: "white"
    }
    Item {
        x: area.dividerX - width / 2
        anchors.verticalCenter: parent.verticalCenter
        width: 34
        height: 34

        // A soft shadow under the knob, so it stands out on light photos.
        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: 20
            color: Qt.rgba(0, 0, 0, 0.15)
        }
        Rectangle {
            anchors.centerIn: parent
            width: 37
            height: 37
            radius: 18.5
            color: Qt.rgba(0, 0, 0, 0.2)
        }
        Rectangle {
            anchors.fill: parent
            radius: 17
            color: "white"

            Icon {
                anchors.centerIn: parent
                symbol: "arrow.left.and.right"
                size: TextStyle.caption + 3
                color: "black"
            }
        }
    }
    MouseArea {
        objectName: "dragArea"
        anchors.fill: parent
        preventStealing: true
        onPressed: mouse => area.presentation.dragDivider(mouse.x, width)
        onPositionChanged: mouse => area.presentation.dragDivider(mouse.x, width)
    }
}

import QtQuick
import Calipra

// One photo of the chairside view, scaled to fit on black; a missing photo shows a dim symbol.
Rectangle {
    id: photo

    required property var image

    color: "black"

    PhotoImage {
        id: picture
        anchors.fill: parent
        image: photo.image
    }
    Icon {
        objectName: "missingPhoto"
        visible: picture.empty
        anchors.centerIn: parent
        symbol: "photo"
        size: 40
        color: Qt.rgba(1, 1, 1, 0.3)
    }
}

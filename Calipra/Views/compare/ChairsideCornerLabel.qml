import QtQuick
import QtQuick.Controls
import Calipra

// A corner caption on a dark capsule, such as "BEFORE".
Rectangle {
    property alias text: caption.text

    implicitWidth: caption.implicitWidth + 20
    implicitHeight: caption.implicitHeight + 10
    radius: height / 2
    color: Qt.rgba(0, 0, 0, 0.45)

    Label {
        id: caption
        anchors.centerIn: parent
        font.pixelSize: TextStyle.caption
        font.bold: true
        font.letterSpacing: 1
        color: "white"
    }
}

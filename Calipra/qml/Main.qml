import QtQuick
import QtQuick.Controls

ApplicationWindow {
    width: 1100
    height: 720
    minimumWidth: 980
    minimumHeight: 660
    visible: true
    title: qsTr("Calipra")
}

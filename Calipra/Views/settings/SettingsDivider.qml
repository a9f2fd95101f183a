import QtQuick
import QtQuick.Layouts
import Calipra

Rectangle {
    Layout.fillWidth: true
    implicitHeight: 1
    color: Theme.hairline
}

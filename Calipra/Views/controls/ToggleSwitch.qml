import QtQuick
import QtQuick.Controls
import Calipra

// A switch whose track reads in either appearance: the accent colour when on, a grey that stands
// out from the window's background when off (the style's own off track all but vanishes on a
// dark window).
Switch {
    id: control

    indicator: Rectangle {
        objectName: "track"
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 36
        implicitHeight: 20
        radius: height / 2
        color: control.checked ? Theme.accent : Theme.switchTrackOff
        opacity: control.enabled ? 1 : 0.45

        Rectangle {
            objectName: "knob"
            x: control.visualPosition * (parent.width - width - 4) + 2
            y: 2
            width: parent.height - 4
            height: width
            radius: width / 2
            color: "white"
            border.color: Qt.rgba(0, 0, 0, control.visualFocus ? 0.5 : 0.15)

            Behavior on x {
                enabled: !control.down
                NumberAnimation { duration: 120 }
            }
        }
    }
}

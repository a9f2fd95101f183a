import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// A labelled stage picker on the chairside view's dark bar.
RowLayout {
    id: row

    required property string label
    required property var stages
    required property string value

    signal chosen(string stage)

    spacing: 6

    Label {
        text: row.label
        font.pixelSize: TextStyle.caption
        color: Qt.rgba(1, 1, 1, 0.6)
    }
    StagePicker {
        objectName: "picker"
        Accessible.name: row.label
        Layout.preferredWidth: 80
        stages: row.stages
        value: row.value
        // Opaque dark colours: the control style draws its own gradient over a translucent one.
        palette.button: "#303030"
        palette.buttonText: "white"
        palette.window: "#303030"
        palette.windowText: "white"
        palette.base: "#303030"
        palette.text: "white"
        onChosen: stage => row.chosen(stage)
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// A labelled row of exclusive segments, each a { title, value } pair. It shows `value` and
// reports a choice without keeping one itself.
RowLayout {
    id: control

    required property string label
    required property var segments
    required property var value

    signal chosen(var value)

    spacing: 10

    Label {
        text: control.label
    }
    Row {
        spacing: 0

        Repeater {
            model: control.segments

            delegate: Button {
                required property var modelData
                required property int index
                objectName: "segment_" + index
                text: modelData.title
                checkable: true
                checked: modelData.value === control.value
                highlighted: checked
                onClicked: {
                    checked = Qt.binding(() => modelData.value === control.value)
                    control.chosen(modelData.value)
                }
            }
        }
    }
}

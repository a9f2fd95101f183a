import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// A labelled row of exclusive segments, each a { title, value } pair. It shows `value` and
// reports a choice without keeping one itself. Given less room than its segments want, they
// share what there is and elide their titles, so every segment stays inside the control.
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
    RowLayout {
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        spacing: 0

        Repeater {
            model: control.segments

            delegate: SegmentButton {
                required property var modelData
                required property int index

                objectName: "segment_" + index
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: implicitWidth
                text: modelData.title
                chosen: modelData.value === control.value
                onClicked: control.chosen(modelData.value)
            }
        }
    }
}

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

            delegate: Button {
                id: segment

                required property var modelData
                required property int index

                objectName: "segment_" + index
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: implicitWidth
                // As wide as the title, not the style's minimum button width.
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                horizontalPadding: 8
                text: modelData.title
                checkable: true
                checked: modelData.value === control.value
                highlighted: checked
                ToolTip.visible: hovered && contentItem.truncated
                ToolTip.text: text
                Accessible.name: text
                onClicked: {
                    checked = Qt.binding(() => modelData.value === control.value)
                    control.chosen(modelData.value)
                }

                contentItem: Label {
                    text: segment.text
                    font: segment.font
                    color: segment.palette.buttonText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}

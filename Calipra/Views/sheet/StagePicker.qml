import QtQuick
import QtQuick.Controls

// A drop-down of stage labels. It shows `value` and reports a choice without keeping one itself,
// so the value can also change from elsewhere.
ComboBox {
    id: picker

    required property var stages
    required property string value

    signal chosen(string stage)

    model: stages
    currentIndex: stages.indexOf(value)
    onActivated: index => {
        currentIndex = Qt.binding(() => picker.stages.indexOf(picker.value))
        picker.chosen(picker.stages[index])
    }
}

import QtQuick
import QtQuick.Controls
import Calipra

// The photo size: the least height of a slot's photo on the sheet. The settings and the sheet's
// toolbar both show it, and both write the one stored value.
Slider {
    id: slider

    required property AppModel model

    Accessible.name: qsTr("Photo size")
    from: 110
    to: 260
    stepSize: 2
    snapMode: Slider.SnapAlways
    value: slider.model.settings.slotPhotoHeight
    // Keys step from the current value, which may lie between steps; the stored
    // height is always a whole step from the start.
    onMoved: slider.model.settings.slotPhotoHeight = from + Math.round((value - from) / stepSize) * stepSize
}

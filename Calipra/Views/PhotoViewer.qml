import QtQuick
import QtQuick.Controls
import Calipra

// The full-size viewer of a slot's photo.
FlagDialog {
    required property AppModel model
    // The slot's raw value.
    property string slot: ""

    anchors.centerIn: Overlay.overlay
    modal: true
}

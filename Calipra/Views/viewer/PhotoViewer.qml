import QtQuick
import QtQuick.Controls
import Calipra

// One slot's photo at full size, to crop, turn, mirror, annotate and anonymise it. Every change is
// written through the model at once, so closing needs no save step. The content is made afresh at
// each opening, which starts the viewer's own state (drawing off, red, no zoom) anew.
FlagDialog {
    id: viewer

    required property AppModel model
    // The slot's raw value, for example "frontalSmiling".
    property string slot: ""

    width: Math.max(1000, (Overlay.overlay?.width ?? 0) - 60)
    height: Math.max(700, (Overlay.overlay?.height ?? 0) - 60)
    anchors.centerIn: Overlay.overlay
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    contentItem: Loader {
        active: viewer.visible
        focus: true
        sourceComponent: Component {
            PhotoViewerContent {
                model: viewer.model
                slot: viewer.slot
                onDone: viewer.close()
                onStepTo: next => viewer.slot = next
            }
        }
    }
}

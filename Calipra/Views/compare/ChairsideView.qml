import QtQuick
import QtQuick.Controls
import Calipra

// The chairside presentation: one slot's before and after photos on top of each other, dark and
// as large as the window. Its content is made afresh, with the patient's series read, each time
// it opens. Escape closes it.
FlagDialog {
    id: sheet

    required property AppModel model

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? Math.max(900, parent.width) : 900
    height: parent ? Math.max(640, parent.height) : 640
    modal: true
    // Focus lets Escape close it and the arrow keys step through the slots.
    focus: true
    padding: 0
    background: Rectangle {
        color: "black"
    }

    contentItem: Loader {
        active: sheet.visible
        sourceComponent: ChairsideContent {
            model: sheet.model
            onDone: sheet.close()
        }
    }
}

import QtQuick
import QtQuick.Controls
import Calipra

// The selected patient's stages side by side, slot by slot, and the branded before/after export.
// Its content is made afresh each time it opens, so it starts at T0 → T1 on the current series.
FlagDialog {
    id: sheet

    required property AppModel model

    // As large as the window allows, so that the photos grow with it.
    width: Math.max(720, parent ? parent.width - 80 : 720)
    height: Math.max(580, parent ? parent.height - 80 : 580)
    anchors.centerIn: Overlay.overlay
    modal: true
    padding: 20

    contentItem: Loader {
        active: sheet.visible
        sourceComponent: CompareContent {
            model: sheet.model
            onDone: sheet.close()
        }
    }
}

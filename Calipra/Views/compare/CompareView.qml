import QtQuick
import QtQuick.Controls
import Calipra

// The selected patient's stages side by side, slot by slot, and the branded before/after export.
// Its content is made afresh each time it opens, so it starts at T0 → T1 on the current series.
FlagDialog {
    id: sheet

    required property AppModel model

    width: Math.max(720, Math.min(parent ? parent.width - 80 : 720, 980))
    height: Math.max(580, Math.min(parent ? parent.height - 80 : 580, 720))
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

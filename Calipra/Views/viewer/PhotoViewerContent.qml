import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The viewer's image area beside its toolbar. The photo is shown finished but without its
// strokes; the strokes are drawn live over it and stored through the model after every change.
RowLayout {
    id: content

    required property AppModel model
    required property string slot
    // Scale of the photo while not drawing; Ctrl and the mouse wheel change it.
    property real zoom: 1
    property bool showCrop: false

    signal done()

    spacing: 0

    Rectangle {
        objectName: "imageArea"
        Layout.fillWidth: true
        Layout.fillHeight: true
        color: Qt.rgba(0, 0, 0, 0.06)
        clip: true

        Item {
            anchors.fill: parent
            scale: toolbar.drawing ? 1 : content.zoom

            FullSizePhoto {
                id: fullSizePhoto
                objectName: "photo"
                anchors.fill: parent
                model: content.model
                slot: content.slot
            }
            AnnotationCanvas {
                id: canvas
                objectName: "annotationCanvas"
                anchors.centerIn: parent
                width: fullSizePhoto.fittedSize.width
                height: fullSizePhoto.fittedSize.height
                drawingEnabled: toolbar.drawing
                colorHex: toolbar.colorHex
                widthFrac: toolbar.widthFrac
                // The stored strokes; after each edit is written through they equal the canvas's own.
                strokes: fullSizePhoto.record?.annotations ?? []
                onStrokesEdited: content.model.photos.setAnnotations(content.slot, strokes)
            }
        }

        WheelHandler {
            enabled: !toolbar.drawing
            acceptedModifiers: Qt.ControlModifier
            target: null
            onWheel: event => content.zoom = Math.min(4, Math.max(1, content.zoom * Math.pow(1.0015, event.angleDelta.y)))
        }
    }
    Rectangle {
        Layout.fillHeight: true
        implicitWidth: 1
        color: Theme.hairline
    }
    PhotoViewerToolbar {
        id: toolbar
        Layout.minimumWidth: 200
        Layout.maximumWidth: 200
        Layout.fillHeight: true
        model: content.model
        slot: content.slot
        strokeCount: canvas.strokeCount
        onDrawingChanged: if (drawing) content.zoom = 1
        onUndo: canvas.undo()
        onClear: canvas.clear()
        onManualCrop: content.showCrop = !!fullSizePhoto.record
        onDone: content.done()
    }
    Loader {
        objectName: "cropEditorLoader"
        active: content.showCrop
        sourceComponent: CropEditorView {
            model: content.model
            slot: content.slot
            slotName: toolbar.slotName
            photo: fullSizePhoto.record
            shown: true
            onDismissed: content.showCrop = false
        }
    }
}

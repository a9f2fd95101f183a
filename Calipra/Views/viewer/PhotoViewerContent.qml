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
    // Scale of the photo against its fitted size while not drawing, and how far it is moved.
    property real zoom: 1
    property real panX: 0
    property real panY: 0
    // The zoom that shows the photo's pixels one to one.
    readonly property real actualSize: fullSizePhoto.fittedSize.width > 0
                                       ? fullSizePhoto.pixelSize.width / fullSizePhoto.fittedSize.width : 1
    // A photo smaller than the area may be shown at its own size, below the fit.
    readonly property real minimumZoom: Math.min(1, actualSize)
    readonly property real maximumZoom: Math.max(4, actualSize)
    // What + and - multiply and divide the zoom by.
    readonly property real zoomStep: 1.25
    property bool showCrop: false

    signal done()
    // The viewer is to show another slot's photo.
    signal stepTo(string slot)

    spacing: 0
    focus: true
    onSlotChanged: fit()

    function fit() {
        zoom = 1
        panX = 0
        panY = 0
    }

    // Moves the photo so that it never leaves more of the area empty than a fitted one would.
    function panTo(x, y) {
        const spareX = Math.max(0, (fullSizePhoto.fittedSize.width * zoom - imageArea.width) / 2)
        const spareY = Math.max(0, (fullSizePhoto.fittedSize.height * zoom - imageArea.height) / 2)
        panX = Math.max(-spareX, Math.min(spareX, x))
        panY = Math.max(-spareY, Math.min(spareY, y))
    }

    // Zooms keeping the point of the photo under `point` (in the area) where it is.
    function zoomAt(point, newZoom) {
        const target = Math.max(minimumZoom, Math.min(maximumZoom, newZoom))
        const dx = point.x - imageArea.width / 2 - panX
        const dy = point.y - imageArea.height / 2 - panY
        const ratio = target / zoom
        zoom = target
        panTo(point.x - imageArea.width / 2 - ratio * dx, point.y - imageArea.height / 2 - ratio * dy)
    }

    function zoomAtCentre(newZoom) {
        zoomAt(Qt.point(imageArea.width / 2 + panX, imageArea.height / 2 + panY), newZoom)
    }

    // Shift and an arrow key look a tenth of the area further that way, as a drag the other way.
    function panBy(columns, rows) {
        panTo(panX + columns * imageArea.width / 10, panY + rows * imageArea.height / 10)
    }

    function step(by) {
        const next = model.photos.filledSlotBeside(slot, by)
        if (next !== "")
            stepTo(next)
    }

    Keys.onPressed: event => {
        if (toolbar.drawing)
            return
        event.accepted = true
        switch (event.key) {
        case Qt.Key_0:
            fit()
            break
        case Qt.Key_1:
            zoomAtCentre(actualSize)
            break
        case Qt.Key_Space:
            if (zoom === 1)
                zoomAtCentre(actualSize)
            else
                fit()
            break
        case Qt.Key_Plus:
        case Qt.Key_Equal:
            zoomAtCentre(zoom * zoomStep)
            break
        case Qt.Key_Minus:
            zoomAtCentre(zoom / zoomStep)
            break
        case Qt.Key_Left:
        case Qt.Key_Right:
            if (event.modifiers & Qt.ShiftModifier)
                panBy(event.key === Qt.Key_Left ? 1 : -1, 0)
            else
                step(event.key === Qt.Key_Left ? -1 : 1)
            break
        case Qt.Key_Up:
        case Qt.Key_Down:
            if (!(event.modifiers & Qt.ShiftModifier))
                event.accepted = false
            else
                panBy(0, event.key === Qt.Key_Up ? 1 : -1)
            break
        default:
            event.accepted = false
        }
    }

    Rectangle {
        id: imageArea
        objectName: "imageArea"
        Accessible.role: Accessible.Graphic
        Accessible.name: toolbar.slotName
        Layout.fillWidth: true
        Layout.fillHeight: true
        color: Qt.rgba(0, 0, 0, 0.06)
        clip: true

        Item {
            objectName: "zoomedPhoto"
            width: parent.width
            height: parent.height
            x: toolbar.drawing ? 0 : content.panX
            y: toolbar.drawing ? 0 : content.panY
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
            id: wheel
            enabled: !toolbar.drawing
            target: null
            onWheel: event => content.zoomAt(Qt.point(event.x, event.y), content.zoom * Math.pow(1.0015, event.angleDelta.y))
        }
        PinchHandler {
            id: pinch
            property real startZoom: 1
            enabled: !toolbar.drawing
            target: null
            onActiveChanged: if (active) startZoom = content.zoom
            onActiveScaleChanged: if (active) content.zoomAt(centroid.position, startZoom * activeScale)
        }
        DragHandler {
            id: drag
            property point startPan
            objectName: "panHandler"
            enabled: !toolbar.drawing && content.zoom > 1
            target: null
            onActiveChanged: if (active) startPan = Qt.point(content.panX, content.panY)
            onTranslationChanged: if (active) content.panTo(startPan.x + translation.x, startPan.y + translation.y)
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
        onDrawingChanged: if (drawing) content.fit()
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

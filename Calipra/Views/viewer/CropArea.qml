import QtQuick
import Calipra

// The crop editor's working area: the stored photo stretched over it, everything outside the crop
// darkened, the frame moved by dragging inside it and resized by its corner handles.
Item {
    id: area

    required property AppModel model
    // The photo value, as the series holds it.
    required property var photo
    required property CropEditorState cropState

    readonly property bool available: picture.available
    readonly property size imageSize: picture.sourceSize
    // Width / height of the image, kept from vanishing for a degenerate one.
    readonly property real imageAspect: Math.max(imageSize.height >= 1 ? imageSize.width / imageSize.height
                                                                       : imageSize.width, 0.1)
    readonly property rect crop: cropState.rect
    // The crop in the area's own coordinates.
    readonly property rect frame: Qt.rect(crop.x * width, crop.y * height, crop.width * width, crop.height * height)

    clip: true

    // A drag of the frame or of a handle, reported as the normalised translation since it began.
    // Measured in the scene: the dragged item itself moves with the crop.
    component CropDragHandler: DragHandler {
        signal dragged(real tx, real ty)

        target: null
        dragThreshold: 10
        onCentroidChanged: {
            if (active)
                dragged((centroid.scenePosition.x - centroid.scenePressPosition.x) / area.width,
                        (centroid.scenePosition.y - centroid.scenePressPosition.y) / area.height)
        }
        onActiveChanged: if (!active) area.cropState.endDrag()
    }

    PhotoPicture {
        id: picture
        anchors.fill: parent
        model: area.model
        photo: area.photo
        source: PhotoPicture.StoredFile
    }

    // The shade: four bands around the crop, so only its outside darkens.
    Repeater {
        model: [
            Qt.rect(0, 0, area.width, area.frame.y),
            Qt.rect(0, area.frame.y + area.frame.height, area.width, area.height - area.frame.y - area.frame.height),
            Qt.rect(0, area.frame.y, area.frame.x, area.frame.height),
            Qt.rect(area.frame.x + area.frame.width, area.frame.y, area.width - area.frame.x - area.frame.width, area.frame.height),
        ]
        delegate: Rectangle {
            required property rect modelData
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            color: Qt.rgba(0, 0, 0, 0.45)
        }
    }

    Rectangle {
        objectName: "cropFrame"
        x: area.frame.x
        y: area.frame.y
        width: area.frame.width
        height: area.frame.height
        color: "transparent"
        border.color: "white"
        border.width: 2

        CropDragHandler {
            onDragged: (tx, ty) => area.cropState.move(tx, ty)
        }
    }

    Repeater {
        // Top-left, top-right, bottom-left, bottom-right: the order the editor numbers them.
        model: 4
        delegate: Rectangle {
            required property int index
            objectName: "handle" + index
            x: (index % 2 === 0 ? area.frame.x : area.frame.x + area.frame.width) - width / 2
            y: (index < 2 ? area.frame.y : area.frame.y + area.frame.height) - height / 2
            width: 16
            height: 16
            radius: 8
            color: "white"
            border.color: "grey"

            CropDragHandler {
                onDragged: (tx, ty) => area.cropState.resize(parent.index, tx, ty)
            }
        }
    }
}

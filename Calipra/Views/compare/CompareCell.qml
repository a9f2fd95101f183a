import QtQuick
import QtQuick.Controls
import Calipra

// One photo cell of the compare grid: the slot's photo at the column's stage, whole and
// letterboxed in the cell, or a placeholder where there is none. A click, or Enter on the
// current cell, asks for the photo's large view.
Item {
    id: cell

    required property AppModel appModel
    required property var photo
    required property string stage
    required property string slotName
    required property bool current
    required property int thumbnailPixels

    signal opened(var photo, string stage, string slotName)

    Accessible.role: Accessible.Cell
    Accessible.name: slotName + ", " + stage

    PhotoPicture {
        id: thumbnail
        objectName: "thumbnail"

        // The photo's own aspect, so that a face at its edge is not cut off.
        readonly property real aspect: sourceSize.height > 0 ? sourceSize.width / sourceSize.height : 1

        visible: available
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height * aspect)
        height: width / aspect
        model: cell.appModel
        photo: cell.photo
        source: PhotoPicture.CachedThumbnail
        // The size the grid asks for ahead of showing.
        maxPixel: cell.thumbnailPixels
        radius: 6
    }
    Rectangle {
        objectName: "placeholder"
        visible: !thumbnail.available
        anchors.fill: parent
        radius: 6
        color: Theme.controlBackground

        Icon {
            anchors.centerIn: parent
            symbol: "minus"
            size: 18
            color: Theme.tertiaryText
        }
    }
    Rectangle {
        objectName: "currentMark"
        anchors.fill: parent
        anchors.margins: -3
        visible: cell.current && cell.activeFocus
        radius: 8
        color: "transparent"
        border.color: Theme.accent
        border.width: 2
    }
    MouseArea {
        objectName: "clickArea"
        anchors.fill: parent
        enabled: !!cell.photo
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: cell.opened(cell.photo, cell.stage, cell.slotName)
    }
}

import QtQuick
import QtQuick.Controls
import Calipra

// One cell of the compare grid: a stage label in the top row, a slot name in the first column,
// otherwise the slot's photo at that stage or a placeholder where there is none.
Item {
    id: cell

    required property AppModel appModel
    required property int row
    required property int column
    required property string label
    required property var photo

    readonly property bool isPhotoCell: row > 0 && column > 0

    implicitWidth: column === 0 ? 110 : 150
    implicitHeight: row === 0 ? 20 : 112

    Label {
        visible: !cell.isPhotoCell
        anchors.fill: parent
        text: cell.label
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: cell.row === 0 ? TextStyle.headline : TextStyle.caption
        font.bold: cell.row === 0
    }
    PhotoPicture {
        id: thumbnail
        objectName: "thumbnail"
        visible: cell.isPhotoCell && available
        anchors.fill: parent
        model: cell.appModel
        photo: cell.photo
        source: PhotoPicture.CachedThumbnail
        // The size the grid asks for ahead of showing.
        maxPixel: 400
        // The whole photo, letterboxed: a face cut at the cell's edge would take its eye bar with it.
        radius: 6
    }
    Rectangle {
        objectName: "placeholder"
        visible: cell.isPhotoCell && !thumbnail.available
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
}

import QtQuick
import QtQuick.Controls
import Calipra

// A slot's photo from the model's thumbnail cache, fitted into the area, with its border, the
// selection mark in selection mode and a warning badge when the quality check found an issue.
Item {
    id: photo

    required property AppModel model
    required property var record
    required property bool targeted
    required property bool selected

    // Sharp on a large sheet, yet a fraction of a camera photo.
    readonly property int thumbnailPixels: 900
    readonly property bool loaded: picture.available
    // The report of the quality check, or null while there is none.
    readonly property var quality: {
        qualityChecks
        return record ? model.images.cachedQuality(record) : null
    }
    // Counts the ends of this photo's quality checks, so that the report is read again.
    property int qualityChecks: 0

    Connections {
        target: photo.model.images
        function onQualityReady(fileRef) {
            if (photo.record && photo.record.fileRef === fileRef)
                ++photo.qualityChecks
        }
    }
    readonly property real aspect: picture.sourceSize.height > 0
                                   ? picture.sourceSize.width / picture.sourceSize.height : 1

    Rectangle {
        // The shadow under the picture.
        x: picture.x
        y: picture.y + 1
        width: picture.width
        height: picture.height
        radius: 10
        color: Qt.rgba(0, 0, 0, 0.12)
    }
    PhotoPicture {
        id: picture
        objectName: "picture"
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height * photo.aspect)
        height: width / photo.aspect
        model: photo.model
        photo: photo.record
        source: PhotoPicture.CachedThumbnail
        maxPixel: photo.thumbnailPixels
        radius: 10
    }
    Rectangle {
        objectName: "border"
        anchors.fill: picture
        radius: 10
        color: "transparent"
        border.color: photo.targeted ? Theme.accent
                    : !photo.model.photos.selectionMode ? Qt.alpha(Theme.complete, 0.65)
                    : photo.selected ? Theme.accent
                    : Qt.alpha(Theme.secondaryText, 0.4 * Theme.secondaryText.a)
        border.width: photo.targeted ? 2.5 : photo.model.photos.selectionMode && photo.selected ? 3 : 1.5
    }
    Icon {
        objectName: "selectionMark"
        visible: photo.model.photos.selectionMode
        anchors.left: picture.left
        anchors.top: picture.top
        anchors.margins: 6
        symbol: photo.selected ? "checkmark.circle.fill" : "circle"
        size: 18
        color: photo.selected ? Theme.accent : Theme.secondaryText
    }
    Rectangle {
        objectName: "qualityBadge"
        visible: !!photo.quality && photo.quality.hasIssue
        anchors.right: picture.right
        anchors.top: picture.top
        anchors.margins: 5
        width: warning.implicitWidth + 8
        height: width
        radius: width / 2
        color: Qt.rgba(0, 0, 0, 0.55)

        Icon {
            id: warning
            anchors.centerIn: parent
            symbol: "exclamationmark.triangle.fill"
            size: 13
            color: "yellow"
        }
        HoverHandler {
            id: badgeHover
        }
        ToolTip.visible: badgeHover.hovered
        ToolTip.text: photo.quality ? photo.quality.summary : ""
    }
}

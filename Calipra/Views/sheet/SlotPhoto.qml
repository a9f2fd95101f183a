import QtQuick
import QtQuick.Controls
import Calipra

// A slot's photo from the model's thumbnail cache, fitted into the area, with its border, the
// selection mark in selection mode and a badge for each issue the quality check found.
Item {
    id: photo

    required property AppModel model
    required property SheetLayout layout
    required property var record
    required property bool targeted
    required property bool selected

    // Sharp on a large sheet, yet a fraction of a camera photo.
    readonly property int thumbnailPixels: layout.thumbnailPixels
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
    // Fitted, but no larger than the picture's pixels beyond the chosen photo size.
    readonly property size pictureSize: {
        layout.chosenHeight, layout.devicePixelRatio
        return layout.pictureSize(Qt.size(width, height), picture.sourceSize)
    }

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
        width: photo.pictureSize.width
        height: photo.pictureSize.height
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
    // One badge per issue, so that blur, darkness and overexposure are told apart at a glance.
    Row {
        objectName: "qualityBadges"
        anchors.right: picture.right
        anchors.top: picture.top
        anchors.margins: 5
        spacing: 3

        Repeater {
            model: photo.quality ? photo.quality.issues : []

            Rectangle {
                id: badge
                required property var modelData
                objectName: "qualityBadge-" + modelData.kind
                width: glyph.implicitWidth + 8
                height: width
                radius: width / 2
                color: Qt.rgba(0, 0, 0, 0.55)
                Accessible.role: Accessible.Indicator
                Accessible.name: modelData.summary

                Icon {
                    id: glyph
                    anchors.centerIn: parent
                    symbol: ({
                            "blurry": "aqi.medium",
                            "dark": "moon.fill",
                            "overexposed": "sun.max.fill"
                        })[badge.modelData.kind]
                    size: 13
                    color: "yellow"
                }
                HoverHandler {
                    id: badgeHover
                }
                ToolTip.visible: badgeHover.hovered
                ToolTip.text: modelData.summary
            }
        }
    }
}

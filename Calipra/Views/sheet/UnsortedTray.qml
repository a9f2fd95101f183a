import QtQuick
import QtQuick.Controls
import Calipra

// The series' photos that are in no slot as small thumbnails: in a row that scrolls sideways
// above the slots, or wrapped into the narrow column beside them. Each one's context menu places
// it in a slot or removes it.
Column {
    id: tray

    required property AppModel model
    required property SheetListing listing
    required property UnsortedPhotoListModel photos
    // In a column beside the slots rather than above them.
    property bool beside: false

    spacing: 8

    Label {
        objectName: "heading"
        text: qsTr("UNSORTED · %1").arg(tray.photos.count)
        font.pixelSize: TextStyle.caption
        font.bold: true
        font.letterSpacing: 0.6
        color: Theme.secondaryText
    }
    Label {
        width: parent.width
        text: qsTr("Right-click a photo to place it in a slot.")
        wrapMode: Text.Wrap
        font.pixelSize: TextStyle.caption2
        color: Theme.tertiaryText
    }
    Flickable {
        objectName: "thumbnails"
        width: parent.width
        height: row.height
        contentWidth: row.width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: !tray.beside
        clip: true

        Flow {
            id: row
            // Beside the slots the thumbnails wrap; above them they stay on one line.
            width: tray.beside ? tray.width : implicitRowWidth
            spacing: 10
            topPadding: 2
            bottomPadding: 2

            readonly property real implicitRowWidth: Math.max(0, tray.photos.count * (96 + spacing) - spacing)

            Repeater {
                model: tray.photos
                delegate: Rectangle {
                    id: thumbnail
                    objectName: "unsortedPhoto"

                    required property string photoID
                    required property var photo

                    width: 96
                    height: 72
                    radius: 6
                    color: Theme.controlBackground

                    PhotoPicture {
                        anchors.fill: parent
                        model: tray.model
                        photo: thumbnail.photo
                        source: PhotoPicture.Thumbnail
                        maxPixel: 240
                        cropToFill: true
                        radius: 6
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 6
                        color: "transparent"
                        border.width: 1
                        border.color: Qt.alpha(Theme.secondaryText, 0.3 * Theme.secondaryText.a)
                    }
                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.RightButton
                        onClicked: photoMenu.openFor(thumbnail.photoID, thumbnail)
                    }
                }
            }
        }
    }

    FittingMenu {
        id: photoMenu
        objectName: "trayMenu"

        property string photoID: ""

        function openFor(id, item) {
            photoID = id
            popup(item)
        }

        FittingMenu {
            id: assignMenu
            title: qsTr("Assign to")

            Instantiator {
                model: tray.listing.photoSlots
                delegate: MenuItem {
                    required property var modelData
                    text: modelData.name
                    onTriggered: tray.model.photos.assignUnsorted(photoMenu.photoID, modelData.slot)
                }
                onObjectAdded: (index, object) => assignMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => assignMenu.removeItem(object)
            }
        }
        MenuSeparator {}
        IconMenuItem {
            objectName: "trayRemoveItem"
            text: qsTr("Remove")
            symbol: "trash"
            destructive: true
            onTriggered: removeConfirmation.ask(photoMenu.photoID)
        }
    }

    PatientSummary {
        id: patient
        model: tray.model
    }

    ConfirmDialog {
        id: removeConfirmation
        objectName: "removeUnsortedConfirmation"

        property string photoID: ""

        function ask(id) {
            photoID = id
            shown = true
        }

        shown: false
        title: qsTr("Remove this unsorted photo of %1 (%2)?").arg(patient.title).arg(tray.model.stages.stage)
        acceptText: qsTr("Remove Photo")
        onAccepted: tray.model.photos.removePhoto(photoID)
        onDismissed: shown = false
    }
}

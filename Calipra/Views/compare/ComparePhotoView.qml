import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// One photo of the compare grid, large: the whole finished photo fitted into most of the window.
// It only shows; the photo's edits stay with its stage's sheet and viewer.
Dialog {
    id: view

    required property AppModel model

    property var photo: null
    property string stage: ""
    property string slotName: ""

    function show(shownPhoto, shownStage, shownSlotName) {
        photo = shownPhoto
        stage = shownStage
        slotName = shownSlotName
        open()
    }

    width: (Overlay.overlay?.width ?? 800) - 60
    height: (Overlay.overlay?.height ?? 600) - 60
    anchors.centerIn: Overlay.overlay
    modal: true
    focus: true
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    contentItem: ColumnLayout {
        spacing: 10

        RowLayout {
            Layout.fillWidth: true

            Label {
                objectName: "largeViewTitle"
                Layout.fillWidth: true
                text: qsTr("%1 · %2").arg(view.slotName).arg(view.stage)
                font.pixelSize: TextStyle.title2
                font.bold: true
                elide: Text.ElideRight
            }
            Button {
                objectName: "largeViewDone"
                text: qsTr("Done")
                highlighted: true
                onClicked: view.close()
            }
        }
        Item {
            id: area
            Layout.fillWidth: true
            Layout.fillHeight: true

            PhotoPicture {
                id: picture
                objectName: "largePhoto"

                readonly property real aspect: sourceSize.height > 0 ? sourceSize.width / sourceSize.height : 1

                anchors.centerIn: parent
                width: Math.min(area.width, area.height * aspect)
                height: width / aspect
                visible: available
                model: view.model
                photo: view.opened ? view.photo : null
                source: PhotoPicture.CachedThumbnail
                // Sharp on a large screen without decoding the camera's full size.
                maxPixel: 1600
                radius: 8
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: !picture.available
                running: visible
            }
        }
    }
}

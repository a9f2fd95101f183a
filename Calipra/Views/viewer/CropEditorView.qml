import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// Sets a slot photo's crop by hand on the stored file, unrotated: drag the frame or its
// corners, or pick the full frame or a centred preset. Only "Apply" changes the photo. When
// the file cannot be read, the sheet stays empty.
FlagDialog {
    id: editor

    required property AppModel model
    required property string slot
    required property string slotName
    // The slot's photo value, as the series holds it.
    required property var photo

    readonly property CropEditorState cropState: CropEditorState {
        rect: Qt.rect(editor.photo.crop.x, editor.photo.crop.y, editor.photo.crop.width, editor.photo.crop.height)
        imageSize: area.imageSize
    }

    function apply() {
        const rect = cropState.rect
        model.photos.setCrop(slot, rect.x, rect.y, rect.width, rect.height)
        close()
    }

    width: 680
    height: 600
    anchors.centerIn: Overlay.overlay
    modal: true
    padding: 20

    ColumnLayout {
        objectName: "editorContent"
        anchors.fill: parent
        visible: area.available
        spacing: 14

        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Crop — %1").arg(editor.slotName)
            font.pixelSize: TextStyle.title2
            font.bold: true
        }
        CropArea {
            id: area
            objectName: "cropArea"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(620, 440 * area.imageAspect)
            Layout.preferredHeight: Layout.preferredWidth / area.imageAspect
            model: editor.model
            photo: editor.photo
            cropState: editor.cropState
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8

            Button {
                objectName: "fullButton"
                text: qsTr("Full")
                onClicked: editor.cropState.selectFull()
            }
            Repeater {
                model: editor.cropState.presets
                delegate: Button {
                    required property var modelData
                    objectName: "preset " + modelData.name
                    text: modelData.name
                    onClicked: editor.cropState.selectPreset(modelData.ratio)
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true

            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: editor.close()
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "applyButton"
                text: qsTr("Apply")
                highlighted: true
                onClicked: editor.apply()
            }
        }
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: editor.opened && area.available
        onActivated: editor.apply()
    }
}

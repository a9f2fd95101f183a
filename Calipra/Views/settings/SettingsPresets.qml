import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// Photo size, crop ratios on import, the empty-slot guide colour and anonymised exports.
ColumnLayout {
    id: presets

    required property AppModel model

    spacing: 18

    Label {
        text: qsTr("Presets")
        font.pixelSize: TextStyle.headline
        font.bold: true
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            Label {
                id: photoSizeTitle
                text: qsTr("Photo size")
            }
            Item {
                Layout.fillWidth: true
            }
            Label {
                objectName: "photoSizeLabel"
                text: qsTr("%1 px").arg(Math.trunc(presets.model.settings.slotPhotoHeight))
                font.pixelSize: TextStyle.caption
                color: Theme.secondaryText
            }
        }
        PhotoSizeSlider {
            objectName: "photoSizeSlider"
            Layout.fillWidth: true
            model: presets.model
        }
    }
    ToggleSwitch {
        objectName: "autoCropSwitch"
        text: qsTr("Auto-crop photos on import")
        checked: presets.model.settings.autoCropOnImport
        onToggled: presets.model.settings.autoCropOnImport = checked
    }
    CaptionLabel {
        Layout.topMargin: -8
        text: qsTr("New photos are cropped to each slot's ratio (extraoral shots centre on the face). Always reversible in the editor.")
    }
    SegmentedControl {
        objectName: "extraoralRatioControl"
        label: qsTr("Extraoral ratio")
        segments: [
            { title: qsTr("3:4"), value: 0.75 },
            { title: qsTr("4:5"), value: 0.8 },
            { title: qsTr("1:1"), value: 1.0 },
        ]
        value: presets.model.settings.extraoralRatio
        onChosen: value => presets.model.settings.extraoralRatio = value
    }
    SegmentedControl {
        objectName: "intraoralRatioControl"
        label: qsTr("Intraoral ratio")
        segments: [
            { title: qsTr("4:3"), value: 4 / 3 },
            { title: qsTr("3:2"), value: 1.5 },
            { title: qsTr("16:9"), value: 16 / 9 },
        ]
        value: presets.model.settings.intraoralRatio
        onChosen: value => presets.model.settings.intraoralRatio = value
    }
    GuideColourPicker {
        Layout.fillWidth: true
        model: presets.model
    }
    ToggleSwitch {
        objectName: "anonymiseSwitch"
        text: qsTr("Anonymise faces when exporting")
        checked: presets.model.settings.anonymiseOnExport
        onToggled: presets.model.settings.anonymiseOnExport = checked
    }
    CaptionLabel {
        Layout.topMargin: -8
        text: qsTr("Adds an eye bar to every export, print and share. Your stored photos keep the full face.")
    }
}

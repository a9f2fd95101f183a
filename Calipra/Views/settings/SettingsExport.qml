import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The paper and orientation of exported and printed pages.
ColumnLayout {
    id: exportSettings

    required property AppModel model

    spacing: 18

    Label {
        text: qsTr("Export")
        font.pixelSize: TextStyle.headline
        font.bold: true
    }
    SegmentedControl {
        objectName: "paperControl"
        label: qsTr("Paper")
        segments: [
            { title: qsTr("A4"), value: "A4" },
            { title: qsTr("US Letter"), value: "Letter" },
        ]
        value: exportSettings.model.settings.paperSize
        onChosen: value => exportSettings.model.settings.paperSize = value
    }
    SegmentedControl {
        objectName: "orientationControl"
        label: qsTr("Page orientation")
        segments: [
            { title: qsTr("Portrait"), value: false },
            { title: qsTr("Landscape"), value: true },
        ]
        value: exportSettings.model.settings.exportLandscape
        onChosen: value => exportSettings.model.settings.exportLandscape = value
    }
    CaptionLabel {
        Layout.topMargin: -8
        text: qsTr("Exports (ABO record · report · before/after) are laid out for this paper and print at 300 dpi.")
    }
}

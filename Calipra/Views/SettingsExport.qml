import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// Page orientation of exported sheets.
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
        objectName: "orientationControl"
        label: qsTr("Page orientation")
        segments: [
            { title: qsTr("A4 portrait"), value: false },
            { title: qsTr("A4 landscape"), value: true },
        ]
        value: exportSettings.model.exportLandscape
        onChosen: value => exportSettings.model.exportLandscape = value
    }
    CaptionLabel {
        Layout.topMargin: -8
        text: qsTr("Exports (ABO record · before/after) print on A4 at 300 dpi.")
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The viewer's tools: crop presets, quarter turns and flips, the drawing controls and, for
// extraoral photos, the eye bars, scrolling above a Done button that stays in view. Crop, turn,
// flip and anonymise call the model; the drawing state is kept here for the canvas to follow.
ColumnLayout {
    id: toolbar

    required property AppModel model
    required property string slot
    // Strokes on the photo; Undo and Clear need one.
    required property int strokeCount
    property bool drawing: false
    property string colorHex: "#E03131"
    property real widthFrac: 0.006

    readonly property string slotName: slotDescription.name

    signal undo()
    signal clear()
    signal manualCrop()
    signal done()

    readonly property var strokeColours: [
        { hex: "#E03131", name: qsTr("Red") },
        { hex: "#1971C2", name: qsTr("Blue") },
        { hex: "#2F9E44", name: qsTr("Green") },
        { hex: "#F08C00", name: qsTr("Orange") },
        { hex: "#000000", name: qsTr("Black") },
        { hex: "#FFFFFF", name: qsTr("White") },
    ]
    // A null ratio removes the crop.
    readonly property var cropPresets: [
        { title: qsTr("Original"), ratio: null },
        { title: "1:1", ratio: 1 },
        { title: "4:3", ratio: 4 / 3 },
        { title: "3:4", ratio: 0.75 },
        { title: "4:5", ratio: 0.8 },
        { title: "5:16", ratio: 0.3125 },
        { title: "16:9", ratio: 16 / 9 }
    ]

    spacing: 0

    ScrollView {
        id: scroll
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentWidth: availableWidth
        contentHeight: column.implicitHeight + 28

        ColumnLayout {
            id: column
            x: 14
            y: 14
            width: scroll.availableWidth - 28
            spacing: 16

            SlotDescription {
                id: slotDescription
                slot: toolbar.slot
            }
            Label {
                objectName: "viewerSlotName"
                Layout.fillWidth: true
                text: slotDescription.name
                wrapMode: Text.WordWrap
                font.pixelSize: TextStyle.headline
                font.bold: true
            }
            ToolbarGroup {
                Layout.fillWidth: true
                title: qsTr("Crop")

                GridLayout {
                    Layout.fillWidth: true
                    columns: Math.max(1, Math.floor((width + columnSpacing) / (54 + columnSpacing)))
                    columnSpacing: 6
                    rowSpacing: 6

                    Repeater {
                        model: toolbar.cropPresets

                        delegate: Button {
                            required property var modelData
                            objectName: "crop_" + modelData.title
                            Layout.fillWidth: true
                            text: modelData.title
                            font.pixelSize: TextStyle.caption
                            onClicked: toolbar.model.photos.recrop(toolbar.slot, modelData.ratio)
                        }
                    }
                }
                Button {
                    objectName: "manualCropButton"
                    text: qsTr("Manual…")
                    font.pixelSize: TextStyle.caption
                    onClicked: toolbar.manualCrop()
                }
            }
            ToolbarGroup {
                Layout.fillWidth: true
                title: qsTr("Transform")

                RowLayout {
                    spacing: 6

                    SymbolButton {
                        symbol: "rotate.left"
                        tip: qsTr("Rotate left")
                        onClicked: toolbar.model.photos.rotatePhoto(toolbar.slot, -1)
                    }
                    SymbolButton {
                        symbol: "rotate.right"
                        tip: qsTr("Rotate right")
                        onClicked: toolbar.model.photos.rotatePhoto(toolbar.slot, 1)
                    }
                    SymbolButton {
                        symbol: "arrow.left.and.right"
                        tip: qsTr("Flip horizontally")
                        onClicked: toolbar.model.photos.flipPhoto(toolbar.slot)
                    }
                    SymbolButton {
                        symbol: "arrow.up.and.down"
                        tip: qsTr("Flip vertically")
                        onClicked: toolbar.model.photos.flipVertical(toolbar.slot)
                    }
                }
            }
            ToolbarGroup {
                Layout.fillWidth: true
                title: qsTr("Annotate")

                ToggleSwitch {
                    objectName: "drawToggle"
                    text: qsTr("Draw")
                    checked: toolbar.drawing
                    onToggled: toolbar.drawing = checked
                }
                Row {
                    spacing: 8

                    Repeater {
                        model: toolbar.strokeColours

                        delegate: AbstractButton {
                            id: swatch
                            required property var modelData
                            objectName: "colour_" + modelData.hex
                            implicitWidth: 22
                            implicitHeight: 22
                            Accessible.name: modelData.name
                            onClicked: toolbar.colorHex = modelData.hex

                            background: Rectangle {
                                radius: width / 2
                                color: swatch.modelData.hex
                                border.color: swatch.modelData.hex === toolbar.colorHex ? Theme.primaryText : Qt.rgba(0.5, 0.5, 0.5, 0.4)
                                border.width: swatch.modelData.hex === toolbar.colorHex ? 2 : 1
                            }
                        }
                    }
                }
                CaptionLabel {
                    id: sizeTitle
                    text: qsTr("Size")
                }
                Slider {
                    objectName: "sizeSlider"
                    Layout.fillWidth: true
                    Accessible.name: sizeTitle.text
                    from: 0.002
                    to: 0.02
                    value: toolbar.widthFrac
                    onMoved: toolbar.widthFrac = value
                }
                RowLayout {
                    spacing: 6

                    Button {
                        objectName: "undoButton"
                        text: qsTr("Undo")
                        enabled: toolbar.strokeCount > 0
                        onClicked: toolbar.undo()
                    }
                    Button {
                        objectName: "clearButton"
                        text: qsTr("Clear")
                        enabled: toolbar.strokeCount > 0
                        palette.buttonText: Theme.destructive
                        onClicked: clearConfirmation.shown = true
                    }
                }
            }
            SymbolButton {
                objectName: "anonymiseButton"
                visible: slotDescription.region === "extraoral"
                symbol: "eye.slash"
                text: qsTr("Anonymise")
                onClicked: toolbar.model.photos.anonymise(toolbar.slot)
            }
        }
    }
    Button {
        objectName: "doneButton"
        Layout.margins: 14
        text: qsTr("Done")
        highlighted: true
        onClicked: toolbar.done()
    }

    PatientSummary {
        id: patient
        model: toolbar.model
    }

    ConfirmDialog {
        id: clearConfirmation
        objectName: "clearAnnotationsConfirmation"
        shown: false
        title: qsTr("Clear the %n annotation(s) on the %1 photo of %2 (%3)? This can't be undone.", "", toolbar.strokeCount).arg(toolbar.slotName).arg(patient.title).arg(toolbar.model.stages.stage)
        acceptText: qsTr("Clear Annotations")
        onAccepted: toolbar.clear()
        onDismissed: shown = false
    }
}

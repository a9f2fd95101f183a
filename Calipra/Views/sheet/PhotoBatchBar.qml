import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// Photo selection mode: the count, select all, the turns and flips for every selected photo,
// and Done.
RowLayout {
    id: bar

    required property AppModel model

    spacing: 10

    Label {
        objectName: "selectedSlotsCount"
        text: qsTr("%1 selected").arg(bar.model.photos.selectedSlots.length)
        font.pixelSize: TextStyle.subheadline
        font.bold: true
    }
    Button {
        objectName: "selectAllFilledButton"
        // As wide as its title: the style's least width leaves no room for the bar in a narrow
        // window.
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        text: qsTr("All")
        onClicked: bar.model.photos.selectAllFilled()
    }
    Rectangle {
        implicitWidth: 1
        implicitHeight: 18
        color: Theme.hairline
    }
    Repeater {
        model: [
            { symbol: "rotate.left", name: qsTr("Rotate left"), turns: -1, horizontally: false, vertically: false },
            { symbol: "rotate.right", name: qsTr("Rotate right"), turns: 1, horizontally: false, vertically: false },
            { symbol: "arrow.uturn.down", name: qsTr("Rotate 180°"), turns: 2, horizontally: false, vertically: false },
            { symbol: "arrow.left.and.right", name: qsTr("Flip horizontal"), turns: 0, horizontally: true, vertically: false },
            { symbol: "arrow.up.and.down", name: qsTr("Flip vertical"), turns: 0, horizontally: false, vertically: true },
        ]
        delegate: SymbolButton {
            required property var modelData
            objectName: "transform_" + modelData.symbol
            symbol: modelData.symbol
            enabled: bar.model.photos.selectedSlots.length > 0
            tip: qsTr("Applies to all selected photos")
            // The tip is the same for all five.
            Accessible.name: modelData.name
            onClicked: bar.model.photos.transformSelected(modelData.turns, modelData.horizontally, modelData.vertically)
        }
    }
    Item {
        Layout.fillWidth: true
    }
    Button {
        objectName: "doneSelectingButton"
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        text: qsTr("Done")
        highlighted: true
        onClicked: bar.model.photos.exitSelectionMode()
    }
}

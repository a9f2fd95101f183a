import QtQuick
import QtQuick.Controls
import Calipra

// The crop choices of a slot's photo: the manual editor, the slot's own aspect, no crop, or
// one of the fixed aspects (width / height).
FittingMenu {
    id: menu

    signal customRequested()
    signal slotPresetRequested()
    // A null ratio asks for the whole photo.
    signal ratioChosen(var ratio)

    MenuItem {
        text: qsTr("Custom… (manual)")
        onTriggered: menu.customRequested()
    }
    MenuSeparator {}
    MenuItem {
        text: qsTr("Slot preset")
        onTriggered: menu.slotPresetRequested()
    }
    MenuItem {
        text: qsTr("Original (no crop)")
        onTriggered: menu.ratioChosen(null)
    }
    MenuSeparator {}
    Instantiator {
        model: [
            { text: qsTr("Square 1:1"), ratio: 1 },
            { text: qsTr("5:16 tall strip"), ratio: 0.3125 },
            { text: qsTr("4:3 landscape"), ratio: 4 / 3 },
            { text: qsTr("3:4 portrait"), ratio: 0.75 },
            { text: qsTr("4:5 portrait"), ratio: 0.8 },
            { text: qsTr("5:4 landscape"), ratio: 1.25 },
            { text: qsTr("3:2 landscape"), ratio: 1.5 },
            { text: qsTr("2:3 portrait"), ratio: 2 / 3 },
            { text: qsTr("16:9 wide"), ratio: 16 / 9 },
            { text: qsTr("9:16 tall"), ratio: 0.5625 },
        ]
        delegate: MenuItem {
            required property var modelData
            text: modelData.text
            onTriggered: menu.ratioChosen(modelData.ratio)
        }
        onObjectAdded: (index, object) => menu.addItem(object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}

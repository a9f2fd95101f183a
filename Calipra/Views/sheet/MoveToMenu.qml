import QtQuick
import QtQuick.Controls
import Calipra

// The other slots of the series a slot's photo can move to; one that holds a photo says that
// the two swap.
FittingMenu {
    id: menu

    required property AppModel model
    // The raw value of the slot whose photo moves.
    required property string slot

    readonly property SheetListing listing: SheetListing {}

    signal targetChosen(string target)

    objectName: "moveToMenu"
    title: qsTr("Move to")

    Instantiator {
        model: {
            menu.model.photos.series
            return menu.listing.moveTargets(menu.model, menu.slot)
        }
        delegate: MenuItem {
            required property var modelData
            objectName: "moveTo-" + modelData.slot
            text: modelData.text
            onTriggered: menu.targetChosen(modelData.slot)
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}

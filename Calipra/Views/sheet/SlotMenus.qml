import QtQuick
import QtQuick.Controls
import Calipra

// The context menus of the sheet's cells, shared by all of them: one item for an empty slot,
// the photo actions for a filled one. Each action applies to the cell the menu was opened for.
Item {
    id: menus

    required property AppModel model
    // The SlotCell the menu was opened for.
    property Item cell: null

    readonly property string slot: cell ? cell.slot : ""

    // Opens the cell's menu at the pointer, or at the position in the cell when one is given.
    function openFor(target, position) {
        cell = target
        const menu = target.filled ? photoMenu : emptyMenu
        if (position)
            menu.popup(target, position)
        else
            menu.popup(target)
    }

    Menu {
        id: emptyMenu
        objectName: "emptySlotMenu"

        IconMenuItem {
            text: qsTr("Import photo…")
            symbol: "plus"
            onTriggered: menus.model.imports.importPhoto(menus.slot)
        }
    }

    Menu {
        id: photoMenu
        objectName: "photoSlotMenu"

        IconMenuItem {
            text: qsTr("Open (view full size)")
            symbol: "arrow.up.left.and.arrow.down.right"
            onTriggered: menus.cell.showViewer = true
        }
        IconMenuItem {
            text: qsTr("Replace photo…")
            symbol: "photo.on.rectangle"
            onTriggered: menus.model.imports.importPhoto(menus.slot)
        }
        CropMenu {
            title: qsTr("Crop")
            onCustomRequested: menus.cell.showCropEditor = true
            onSlotPresetRequested: menus.model.photos.recrop(menus.slot, menus.cell.ratio)
            onRatioChosen: ratio => menus.model.photos.recrop(menus.slot, ratio)
        }
        IconMenuItem {
            text: qsTr("Rotate left")
            symbol: "rotate.left"
            onTriggered: menus.model.photos.rotatePhoto(menus.slot, -1)
        }
        IconMenuItem {
            text: qsTr("Rotate right")
            symbol: "rotate.right"
            onTriggered: menus.model.photos.rotatePhoto(menus.slot, 1)
        }
        IconMenuItem {
            text: qsTr("Rotate 180°")
            symbol: "arrow.uturn.down"
            onTriggered: menus.model.photos.rotatePhoto(menus.slot, 2)
        }
        IconMenuItem {
            text: qsTr("Flip horizontal")
            symbol: "arrow.left.and.right"
            onTriggered: menus.model.photos.flipPhoto(menus.slot)
        }
        IconMenuItem {
            text: qsTr("Flip vertical")
            symbol: "arrow.up.and.down"
            onTriggered: menus.model.photos.flipVertical(menus.slot)
        }
        IconMenuItem {
            objectName: "anonymiseItem"
            visible: !!menus.cell && menus.cell.extraoral
            height: visible ? implicitHeight : 0
            text: qsTr("Anonymise (eye bar)")
            symbol: "eye.slash"
            onTriggered: menus.model.photos.anonymise(menus.slot)
        }
        MoveToMenu {
            model: menus.model
            slot: menus.slot
            onTargetChosen: target => menus.model.photos.movePhoto(menus.slot, target)
        }
        MenuSeparator {}
        IconMenuItem {
            text: qsTr("Remove")
            symbol: "trash"
            destructive: true
            onTriggered: menus.model.photos.removePhoto(menus.slot)
        }
    }
}

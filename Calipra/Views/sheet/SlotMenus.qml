import QtQuick
import QtQuick.Controls
import Calipra

// The context menus of the sheet's cells, shared by all of them: one item for an empty slot,
// the photo actions for a filled one. Each action applies to the cell the menu was opened for;
// Remove and Replace first ask, naming the photo and what goes with it, as does a photo dropped
// on a filled cell.
Item {
    id: menus

    required property AppModel model
    // The SlotCell the menu was opened for.
    property Item cell: null

    readonly property string slot: cell ? cell.slot : ""
    readonly property string slotName: cell ? cell.name : ""
    readonly property int annotationCount: cell && cell.record ? cell.record.annotations.length : 0

    PatientSummary {
        id: patient
        model: menus.model
    }

    // Opens the cell's menu at the pointer, or at the position in the cell when one is given.
    function openFor(target, position) {
        cell = target
        const menu = target.filled ? photoMenu : emptyMenu
        if (position)
            menu.popup(target, position)
        else
            menu.popup(target)
    }

    // Asks whether the photo dropped on the filled cell replaces its photo; the drop area holds it.
    function askToReplaceWithDrop(target, area, fileName) {
        cell = target
        // The drop leaves the keyboard with the program it came from; the answer belongs here.
        target.Window.window.requestActivate()
        dropReplaceConfirmation.area = area
        dropReplaceConfirmation.fileName = fileName
        dropReplaceConfirmation.shown = true
    }

    FittingMenu {
        id: emptyMenu
        objectName: "emptySlotMenu"

        IconMenuItem {
            text: qsTr("Import photo…")
            symbol: "plus"
            onTriggered: menus.model.imports.importPhoto(menus.slot)
        }
    }

    FittingMenu {
        id: photoMenu
        objectName: "photoSlotMenu"

        IconMenuItem {
            text: qsTr("Open (view full size)")
            symbol: "arrow.up.left.and.arrow.down.right"
            onTriggered: menus.cell.showViewer = true
        }
        IconMenuItem {
            objectName: "replaceItem"
            text: qsTr("Replace photo…")
            symbol: "photo.on.rectangle"
            onTriggered: replaceConfirmation.shown = true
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
            objectName: "removeItem"
            text: qsTr("Remove")
            symbol: "trash"
            destructive: true
            onTriggered: removeConfirmation.shown = true
        }
    }

    ConfirmDialog {
        id: replaceConfirmation
        objectName: "replacePhotoConfirmation"
        shown: false
        title: qsTr("Replace the %1 photo of %2 (%3) and its %n annotation(s)? The new photo takes its place once you pick it.", "", menus.annotationCount).arg(menus.slotName).arg(patient.title).arg(menus.model.stages.stage)
        acceptText: qsTr("Replace Photo")
        onAccepted: menus.model.imports.importPhoto(menus.slot)
        onDismissed: shown = false
    }

    ConfirmDialog {
        id: dropReplaceConfirmation
        objectName: "dropReplaceConfirmation"

        property PhotoDropArea area: null
        property string fileName: ""

        shown: false
        title: qsTr("Replace the %1 photo of %2 (%3) and its %n annotation(s) with %4?", "", menus.annotationCount).arg(menus.slotName).arg(patient.title).arg(menus.model.stages.stage).arg(fileName)
        acceptText: qsTr("Replace Photo")
        onAccepted: area.replacePending()
        // Cancel, Escape and a click beside the question all reject it.
        onRejected: area.dropPending()
        onDismissed: shown = false
    }

    ConfirmDialog {
        id: removeConfirmation
        objectName: "removePhotoConfirmation"
        shown: false
        title: qsTr("Remove the %1 photo of %2 (%3) and its %n annotation(s)?", "", menus.annotationCount).arg(menus.slotName).arg(patient.title).arg(menus.model.stages.stage)
        acceptText: qsTr("Remove Photo")
        onAccepted: menus.model.photos.removePhoto(menus.slot)
        onDismissed: shown = false
    }
}

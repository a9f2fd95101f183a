import QtQuick
import QtTest
import Calipra
import CalipraTest

// The sheet's actions that delete a photo ask first, naming the photo and what goes with it.
Item {
    id: root
    width: 900
    height: 700

    Component {
        id: sheetComponent
        ABOSheetView {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "PhotoConfirmations"
        when: windowShown

        readonly property var twoStrokes: [
            { colorHex: "#000000", width: 0.01, points: [{ x: 0.1, y: 0.1 }, { x: 0.9, y: 0.9 }] },
            { colorHex: "#E03131", width: 0.01, points: [{ x: 0.2, y: 0.1 }, { x: 0.3, y: 0.9 }] },
        ]

        // GIVEN CASE-1 at T0 with an annotated photo in Frontal (smiling) and one in the Unsorted tray.
        function annotatedSheet() {
            const model = TestLibrary.createModel()
            model.patients.addPatient("CASE-1")
            verify(TestLibrary.addPhoto(model, "frontalRest"))
            verify(TestLibrary.addPhoto(model, "frontalSmiling"))
            // The smiling photo takes the resting one's slot and pushes it into the tray.
            model.photos.assignUnsorted(model.photos.series.photos.find(photo => photo.slot === "frontalSmiling").id,
                                        "frontalRest")
            verify(TestLibrary.addPhoto(model, "frontalSmiling"))
            model.photos.setAnnotations("frontalSmiling", twoStrokes)
            compare(model.photos.series.photos.length, 3)
            compare(model.photos.series.photos.filter(photo => !photo.slot).length, 1)
            compare(model.alert, "")
            const sheet = createTemporaryObject(sheetComponent, root, { model: model })
            verify(sheet)
            return sheet
        }

        function slotCell(sheet, index) {
            return findChild(findChild(sheet, "section0"), "cells").itemAt(index)
        }

        function chooseSlotMenuItem(sheet, item) {
            const target = slotCell(sheet, 1)
            target.forceActiveFocus(Qt.TabFocusReason)
            const menu = findChild(sheet, "photoSlotMenu")
            keyClick(Qt.Key_Menu)
            tryCompare(menu, "opened", true)
            const entry = findChild(menu, item)
            verify(entry, item)
            tryVerify(() => entry.width > 0 && entry.height > 0)
            mouseClick(entry)
            tryCompare(menu, "visible", false)
        }

        function chooseTrayRemove(sheet) {
            const tray = findChild(sheet, "unsortedTray")
            verify(tray.visible)
            const menu = findChild(tray, "trayMenu")
            menu.openFor(sheet.model.photos.series.photos.find(photo => !photo.slot).id, tray)
            tryCompare(menu, "opened", true)
            const entry = findChild(menu, "trayRemoveItem")
            tryVerify(() => entry.width > 0 && entry.height > 0)
            mouseClick(entry)
            tryCompare(menu, "visible", false)
        }

        function photoIDs(model) {
            return model.photos.series.photos.map(photo => photo.id + ":" + (photo.slot ?? "")).sort().join(",")
        }

        function test_aDestructiveActionAsksAndOnlyItsButtonActs_data() {
            return [
                {
                    tag: "remove",
                    open: sheet => chooseSlotMenuItem(sheet, "removeItem"),
                    confirmation: "removePhotoConfirmation",
                    title: "Remove the Frontal (smiling) photo of CASE-1 (T0) and its 2 annotations?",
                    accept: "Remove Photo",
                    done: model => !model.photos.series.photos.some(photo => photo.slot === "frontalSmiling"),
                },
                {
                    tag: "replace",
                    open: sheet => chooseSlotMenuItem(sheet, "replaceItem"),
                    confirmation: "replacePhotoConfirmation",
                    title: "Replace the Frontal (smiling) photo of CASE-1 (T0) and its 2 annotations? The new photo takes its place once you pick it.",
                    accept: "Replace Photo",
                    done: model => model.photos.series.photos.find(photo => photo.slot === "frontalSmiling").annotations.length === 0,
                },
                {
                    tag: "tray remove",
                    open: sheet => chooseTrayRemove(sheet),
                    confirmation: "removeUnsortedConfirmation",
                    title: "Remove this unsorted photo of CASE-1 (T0)?",
                    accept: "Remove Photo",
                    done: model => !model.photos.series.photos.some(photo => !photo.slot),
                },
            ]
        }

        function test_aDestructiveActionAsksAndOnlyItsButtonActs(data) {
            const sheet = annotatedSheet()
            const model = sheet.model
            TestLibrary.answerOpenFile(model, TestLibrary.createImage(200, 150))
            const before = photoIDs(model)
            const confirmation = findChild(sheet, data.confirmation)
            verify(confirmation)

            // WHEN the action is chosen and the question cancelled, THEN nothing changes.
            data.open(sheet)
            tryCompare(confirmation, "opened", true)
            compare(confirmation.title, data.title)
            mouseClick(findChild(confirmation.footer, "cancelButton"))
            tryCompare(confirmation, "opened", false)
            compare(photoIDs(model), before)

            // Escape is a cancel too.
            data.open(sheet)
            tryCompare(confirmation, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(confirmation, "opened", false)
            compare(photoIDs(model), before)

            // WHEN the destructive button is pressed, THEN the operation runs.
            data.open(sheet)
            tryCompare(confirmation, "opened", true)
            const accept = findChild(confirmation.footer, "acceptButton")
            compare(accept.text, data.accept)
            mouseClick(accept)
            tryCompare(confirmation, "opened", false)
            verify(data.done(model), "the operation ran")
            compare(model.alert, "")
        }
    }
}

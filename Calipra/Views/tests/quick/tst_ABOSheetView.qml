import QtQuick
import QtTest
import Calipra
import CalipraTest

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
        name: "ABOSheetView"
        when: windowShown

        // A sheet on a new patient's empty series, with a photo in each of the slots given.
        function sheetWith(filledSlots) {
            const model = TestLibrary.createModel()
            model.addPatient("CASE-1")
            for (const slot of filledSlots)
                model.importImage(TestLibrary.createImage(120, 90), slot)
            compare(model.alert, "")
            const sheet = createTemporaryObject(sheetComponent, root, { model: model })
            verify(sheet)
            return sheet
        }

        function cell(sheet, section, index) {
            return findChild(findChild(sheet, "section" + section), "cells").itemAt(index)
        }

        function test_sectionsHoldTheirSlotsInCatalogueOrder() {
            const sheet = sheetWith([])
            const expected = [
                ["Extraoral", ["frontalRest", "frontalSmiling", "profileRight", "profileLeft"]],
                ["Intraoral", ["intraoralFrontal", "intraoralOpenBite", "buccalRight", "buccalLeft", "occlusalUpper", "occlusalLower"]],
                ["X-Ray", ["panoramic", "ceph"]],
            ]
            for (let section = 0; section < expected.length; ++section) {
                compare(findChild(findChild(sheet, "section" + section), "sectionTitle").text, expected[section][0])
                const cells = findChild(findChild(sheet, "section" + section), "cells")
                compare(cells.count, expected[section][1].length)
                for (let i = 0; i < cells.count; ++i)
                    compare(cells.itemAt(i).slot, expected[section][1][i])
            }
            verify(!findChild(sheet, "unsortedTray").visible)
        }

        function test_filledCellShowsItsPhotoAndEmptyCellItsPlaceholder() {
            const sheet = sheetWith(["profileLeft"])
            const filled = cell(sheet, 0, 3)
            verify(filled.filled)
            tryCompare(findChild(filled, "photo"), "loaded", true)
            verify(findChild(filled, "picture").available)
            verify(!findChild(filled, "placeholder").visible)
            compare(findChild(filled, "slotName").font.weight, Font.Medium)

            const empty = cell(sheet, 0, 2)
            verify(!empty.filled)
            verify(findChild(empty, "placeholder").visible)
            verify(findChild(empty, "emptyContent").visible)
            verify(findChild(empty, "frame").dashed)
            verify(!findChild(empty, "spinner").visible)
            compare(findChild(empty, "slotName").font.weight, Font.Normal)
        }

        function test_aPhotoWithoutItsPictureYetShowsASpinnerInASolidFrame() {
            const model = TestLibrary.createModel()
            model.addPatient("CASE-1")
            model.importImage(TestLibrary.createImage(120, 90), "ceph")
            TestLibrary.removeStoredPhotos(model)
            const sheet = createTemporaryObject(sheetComponent, root, { model: model })
            const loading = cell(sheet, 2, 1)
            verify(loading.filled)
            verify(findChild(loading, "placeholder").visible)
            verify(findChild(loading, "spinner").visible)
            verify(!findChild(loading, "emptyContent").visible)
            verify(!findChild(loading, "frame").dashed)
        }

        function test_selectionModeClicksToggleFilledSlotsOnly() {
            const sheet = sheetWith(["frontalRest"])
            const model = sheet.model
            model.selectionMode = true
            const filled = cell(sheet, 0, 0)
            tryCompare(findChild(filled, "photo"), "loaded", true)
            verify(findChild(filled, "selectionMark").visible)
            mouseClick(filled)
            compare(model.selectedSlots, ["frontalRest"])
            compare(findChild(filled, "border").border.width, 3)
            mouseClick(cell(sheet, 0, 1))
            compare(model.selectedSlots, ["frontalRest"])
            mouseClick(filled)
            compare(model.selectedSlots, [])
        }
    }
}

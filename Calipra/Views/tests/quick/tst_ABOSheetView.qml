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
    Component {
        id: sizedSheetComponent
        ABOSheetView {}
    }

    TestCase {
        name: "ABOSheetView"
        when: windowShown

        // A sheet on a new patient's empty series, with a photo in each of the slots given.
        function sheetWith(filledSlots) {
            const model = TestLibrary.createModel()
            model.patients.addPatient("CASE-1")
            for (const slot of filledSlots)
                model.imports.importImage(TestLibrary.createImage(120, 90), slot)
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

        function test_aDamagedPhotoListShowsItsBanner() {
            const sheet = sheetWith(["buccalLeft", "buccalRight"])
            const banner = findChild(sheet, "damagedListBanner")
            verify(!banner.visible)
            verify(TestLibrary.damagePhotoLists(sheet.model))
            verify(banner.visible)
            verify(banner.height > 0)
            compare(sheet.model.photos.seriesDamage,
                    "This stage's photo list is damaged; `calipra-cli check` can repair it")
            verify(!cell(sheet, 1, 3).filled)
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
            model.patients.addPatient("CASE-1")
            model.imports.importImage(TestLibrary.createImage(120, 90), "ceph")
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
            model.photos.selectionMode = true
            const filled = cell(sheet, 0, 0)
            tryCompare(findChild(filled, "photo"), "loaded", true)
            verify(findChild(filled, "selectionMark").visible)
            mouseClick(filled)
            compare(model.photos.selectedSlots, ["frontalRest"])
            compare(findChild(filled, "border").border.width, 3)
            mouseClick(cell(sheet, 0, 1))
            compare(model.photos.selectedSlots, ["frontalRest"])
            mouseClick(filled)
            compare(model.photos.selectedSlots, [])
        }

        function slotOfPhoto(model, id) {
            return model.photos.series.photos.find(photo => photo.id === id).slot
        }

        // Press on the photo, move over the other cell in steps, let go there.
        function dragPhoto(source, target) {
            const end = target.mapToItem(source, target.width / 2, target.height / 3)
            mousePress(source, source.width / 2, source.height / 3)
            for (let step = 1; step <= 8; ++step) {
                mouseMove(source, source.width / 2 + (end.x - source.width / 2) * step / 8,
                          source.height / 3 + (end.y - source.height / 3) * step / 8, 0, Qt.LeftButton)
            }
            mouseRelease(source, end.x, end.y)
        }

        function test_draggingAPhotoOntoAnotherSlotMovesIt_data() {
            return [
                { tag: "into an empty slot", target: "buccalLeft", swapped: false },
                { tag: "swapping with a photo there", target: "profileLeft", swapped: true },
            ]
        }

        function test_draggingAPhotoOntoAnotherSlotMovesIt(data) {
            const sheet = sheetWith(["frontalRest", "profileLeft"])
            const model = sheet.model
            const moved = model.photos.series.photos.find(photo => photo.slot === "frontalRest").id
            const other = model.photos.series.photos.find(photo => photo.slot === "profileLeft").id
            const source = cellOf(sheet, "frontalRest")
            tryCompare(findChild(source, "photo"), "loaded", true)

            dragPhoto(source, cellOf(sheet, data.target))

            compare(slotOfPhoto(model, moved), data.target)
            compare(slotOfPhoto(model, other), data.swapped ? "frontalRest" : "profileLeft")
            compare(model.undo.undoText, data.swapped ? "Undo Swap Photos" : "Undo Move Photo")
            compare(findChild(sheet, "slotDrag").sourceSlot, "")
        }

        function test_aPhotoLetGoOverItsOwnSlotStaysThere() {
            const sheet = sheetWith(["frontalRest"])
            const model = sheet.model
            const source = cellOf(sheet, "frontalRest")
            tryCompare(findChild(source, "photo"), "loaded", true)
            mousePress(source, 20, 20)
            mouseMove(source, 60, 40, 0, Qt.LeftButton)
            verify(findChild(sheet, "dragPicture").visible)
            mouseRelease(source, 60, 40)
            verify(!findChild(sheet, "dragPicture").visible)
            compare(model.photos.series.photos[0].slot, "frontalRest")
            compare(model.undo.undoText, "Undo Import Photo")
        }

        function test_moveToListsTheOtherSlotsAndMarksThoseThatSwap() {
            const sheet = sheetWith(["frontalRest", "buccalLeft"])
            const model = sheet.model
            const source = cellOf(sheet, "frontalRest")
            source.openMenu(Qt.point(10, 10))
            const moveMenu = findChild(sheet, "moveToMenu")
            verify(moveMenu)
            compare(moveMenu.count, 11)
            const texts = []
            for (let i = 0; i < moveMenu.count; ++i)
                texts.push(moveMenu.itemAt(i).text)
            verify(texts.indexOf("Frontal (rest)") < 0)
            verify(texts.indexOf("Buccal left (swap)") >= 0)
            verify(texts.indexOf("Buccal right") >= 0)
            moveMenu.itemAt(texts.indexOf("Cephalometric")).triggered()

            verify(model.photos.series.photos.find(photo => photo.slot === "ceph"))
            verify(!cellOf(sheet, "frontalRest").filled)
            findChild(sheet, "photoSlotMenu").close()
        }

        function test_aPhotoPushedOutOfItsSlotWaitsInTheTray() {
            const sheet = sheetWith(["frontalRest", "frontalSmiling"])
            const model = sheet.model
            const smiling = model.photos.series.photos.find(photo => photo.slot === "frontalSmiling")
            model.photos.assignUnsorted(smiling.id, "frontalRest")
            const tray = findChild(sheet, "unsortedTray")
            verify(tray.visible)
            compare(findChild(tray, "heading").text, "UNSORTED · 1")
            verify(!cellOf(sheet, "frontalSmiling").filled)
            verify(cellOf(sheet, "frontalRest").filled)

            model.photos.removePhoto(model.photos.series.photos.find(photo => !photo.slot).id)
            verify(!tray.visible)
        }

        // The catalogue's cells as (section, index) by slot name.
        readonly property var places: ({
            frontalRest: [0, 0], frontalSmiling: [0, 1], profileRight: [0, 2], profileLeft: [0, 3],
            intraoralFrontal: [1, 0], intraoralOpenBite: [1, 1], buccalRight: [1, 2], buccalLeft: [1, 3],
            occlusalUpper: [1, 4], occlusalLower: [1, 5], panoramic: [2, 0], ceph: [2, 1],
        })

        function cellOf(sheet, slot) {
            const place = places[slot]
            return cell(sheet, place[0], place[1])
        }

        function focused(sheet, slot) {
            const target = cellOf(sheet, slot)
            target.forceActiveFocus(Qt.TabFocusReason)
            verify(target.activeFocus)
            return target
        }

        function test_tabWalksTheCellsWithAVisibleMark() {
            const sheet = sheetWith([])
            const first = focused(sheet, "frontalRest")
            verify(findChild(first, "focusMark").visible)
            keyClick(Qt.Key_Tab)
            const second = cellOf(sheet, "frontalSmiling")
            verify(second.activeFocus)
            verify(findChild(second, "focusMark").visible)
            verify(!findChild(first, "focusMark").visible)
            compare(second.Accessible.name, "Frontal (smiling)")
        }

        function test_arrowsMoveAcrossTheGridAndTheSections_data() {
            return [
                { tag: "right", from: "frontalRest", key: Qt.Key_Right, to: "frontalSmiling" },
                { tag: "right into the next section", from: "profileLeft", key: Qt.Key_Right, to: "intraoralFrontal" },
                { tag: "left into the section above", from: "intraoralFrontal", key: Qt.Key_Left, to: "profileLeft" },
                { tag: "down keeps the column", from: "frontalSmiling", key: Qt.Key_Down, to: "intraoralOpenBite" },
                { tag: "down to a shorter row", from: "buccalLeft", key: Qt.Key_Down, to: "occlusalLower" },
                { tag: "down into the last section", from: "occlusalLower", key: Qt.Key_Down, to: "ceph" },
                { tag: "up", from: "panoramic", key: Qt.Key_Up, to: "occlusalUpper" },
                { tag: "up at the top stays", from: "profileRight", key: Qt.Key_Up, to: "profileRight" },
                { tag: "right at the end stays", from: "ceph", key: Qt.Key_Right, to: "ceph" },
            ]
        }

        function test_arrowsMoveAcrossTheGridAndTheSections(data) {
            const sheet = sheetWith([])
            focused(sheet, data.from)
            keyClick(data.key)
            verify(cellOf(sheet, data.to).activeFocus, data.to + " has the focus")
        }

        function test_enterOpensTheViewerOfAFilledSlotOnly() {
            const sheet = sheetWith(["profileLeft"])
            const empty = focused(sheet, "frontalRest")
            keyClick(Qt.Key_Return)
            verify(!findChild(empty, "viewerLoader").active)

            const filled = focused(sheet, "profileLeft")
            keyClick(Qt.Key_Return)
            verify(findChild(filled, "viewerLoader").active)
        }

        // Closed on a photo it stepped to, the viewer leaves the keyboard on that photo's slot.
        function test_theViewerClosesOnTheSlotItShowedLast() {
            const sheet = sheetWith(["profileLeft", "buccalRight"])
            const opening = focused(sheet, "profileLeft")
            keyClick(Qt.Key_Return)
            const viewer = findChild(opening, "viewerLoader").item
            tryCompare(viewer, "opened", true)
            keyClick(Qt.Key_Right)
            compare(viewer.slot, "buccalRight")
            keyClick(Qt.Key_Escape)
            tryCompare(findChild(opening, "viewerLoader"), "active", false)
            tryVerify(() => cellOf(sheet, "buccalRight").activeFocus, 5000, "the slot shown last has the keyboard")

            // Closed where it opened, the keyboard stays there.
            focused(sheet, "profileLeft")
            keyClick(Qt.Key_Return)
            tryCompare(findChild(opening, "viewerLoader").item, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(findChild(opening, "viewerLoader"), "active", false)
            tryVerify(() => opening.activeFocus)
        }

        function test_menuKeyOpensTheSlotsMenu_data() {
            return [
                { tag: "filled", slot: "profileLeft", menu: "photoSlotMenu" },
                { tag: "empty", slot: "frontalRest", menu: "emptySlotMenu" },
            ]
        }

        function test_menuKeyOpensTheSlotsMenu(data) {
            const sheet = sheetWith(["profileLeft"])
            const menu = findChild(sheet, data.menu)
            verify(menu)
            focused(sheet, data.slot)
            keyClick(Qt.Key_Menu)
            tryCompare(menu, "opened", true)
            menu.close()
            tryCompare(menu, "opened", false)

            focused(sheet, data.slot)
            keyClick(Qt.Key_F10, Qt.ShiftModifier)
            tryCompare(menu, "opened", true)
            menu.close()
        }

        function test_inSelectionModeSpaceTogglesAndTheMenuKeyDoesNothing() {
            const sheet = sheetWith(["profileLeft"])
            sheet.model.photos.selectionMode = true
            focused(sheet, "profileLeft")
            keyClick(Qt.Key_Space)
            compare(sheet.model.photos.selectedSlots, ["profileLeft"])
            keyClick(Qt.Key_Menu)
            // Opening a menu shows it at once, before its transition.
            verify(!findChild(sheet, "photoSlotMenu").visible)
            keyClick(Qt.Key_Space)
            compare(sheet.model.photos.selectedSlots, [])
        }

        function sizedSheet(width, filledSlots) {
            const model = TestLibrary.createModel()
            model.patients.addPatient("CASE-1")
            for (const slot of filledSlots)
                model.imports.importImage(TestLibrary.createImage(1200, 900), slot)
            compare(model.alert, "")
            const sheet = createTemporaryObject(sizedSheetComponent, root, { model: model, width: width })
            verify(sheet)
            return sheet
        }

        // Per sheet width: the photo height of the extraoral (3:4), intraoral (4:3) and X-ray
        // (panoramic 2.2:1) sections. Cells are (width − 3 × 14) ÷ 4 wide.
        function test_photosFillTheirColumnsAndGrowWithTheSheet_data() {
            return [
                { tag: "default window", width: 900, heights: [286, 172, 172] },
                { tag: "maximised", width: 1600, heights: [519.33, 292.13, 177.05] },
            ]
        }

        function test_photosFillTheirColumnsAndGrowWithTheSheet(data) {
            const sheet = sizedSheet(data.width, [])
            compare(sheet.model.settings.slotPhotoHeight, 172)
            const cellWidth = (data.width - 42) / 4
            for (let section = 0; section < 3; ++section) {
                const first = cell(sheet, section, 0)
                compare(first.width, cellWidth)
                fuzzyCompare(first.imageHeight, data.heights[section], 0.01, "section " + section)
            }
            // An empty extraoral slot's frame takes its column's whole width at the slot's shape.
            const frame = findChild(cell(sheet, 0, 0), "frame")
            fuzzyCompare(frame.width, cellWidth, 0.01)
            fuzzyCompare(frame.height, cellWidth / 0.75, 0.01)
        }

        function test_aPhotoFillsItsCellUpToItsPixels() {
            const sheet = sizedSheet(1600, ["intraoralFrontal"])
            const photo = findChild(cell(sheet, 1, 0), "photo")
            tryCompare(photo, "loaded", true)
            const picture = findChild(photo, "picture")
            // 389.5 wide at 4:3; the 900 px thumbnail leaves room to grow.
            fuzzyCompare(picture.width, (1600 - 42) / 4, 0.5)
            fuzzyCompare(picture.height, picture.width * 3 / 4, 0.5)

            // A small photo is shown no larger than its pixels, but never below the photo size.
            const small = sizedSheet(1600, [])
            small.model.settings.autoCropOnImport = false
            small.model.imports.importImage(TestLibrary.createImage(200, 150), "buccalLeft")
            const smallPhoto = findChild(cell(small, 1, 3), "photo")
            tryCompare(smallPhoto, "loaded", true)
            compare(findChild(smallPhoto, "picture").height, 172)
        }

        function test_theToolbarsPhotoSizeIsTheSetting() {
            const sheet = sizedSheet(900, [])
            const model = sheet.model
            const slider = findChild(sheet, "sheetPhotoSizeSlider")
            verify(slider.visible)
            compare(slider.value, 172)
            compare(findChild(sheet, "sheetPhotoSizeLabel").text, "172 px")
            slider.forceActiveFocus()
            for (let step = 0; step < 10; ++step)
                keyClick(Qt.Key_Right)
            // Written through to the setting, and the intraoral photos, which the width left at
            // the photo size, follow it; the extraoral ones are larger still.
            compare(model.settings.slotPhotoHeight, 192)
            compare(TestLibrary.storedSetting(model, "slotPhotoHeight"), 192)
            compare(cell(sheet, 1, 0).imageHeight, 192)
            fuzzyCompare(cell(sheet, 0, 0).imageHeight, 286, 0.01)
            compare(findChild(sheet, "sheetPhotoSizeLabel").text, "192 px")
            // Set from elsewhere (Settings), the toolbar shows it.
            model.settings.slotPhotoHeight = 240
            compare(slider.value, 240)
            compare(cell(sheet, 1, 0).imageHeight, 240)
        }

        // Per sheet width and photo size: whether the tray holding a photo sits beside the slots.
        function test_theTrayIsBesideTheSlotsWhenThereIsRoomElseAboveThem_data() {
            return [
                { tag: "narrow", width: 900, photoSize: 172, beside: false },
                { tag: "wide", width: 1600, photoSize: 172, beside: true },
                { tag: "wide with large photos", width: 1600, photoSize: 260, beside: false },
            ]
        }

        function test_theTrayIsBesideTheSlotsWhenThereIsRoomElseAboveThem(data) {
            const sheet = sizedSheet(data.width, ["frontalRest", "frontalSmiling"])
            const model = sheet.model
            model.settings.slotPhotoHeight = data.photoSize
            const sections = findChild(sheet, "sections")
            const tray = findChild(sheet, "unsortedTray")
            verify(!tray.visible)
            compare(sections.width, data.width)
            compare(sections.y, 0)

            const smiling = model.photos.series.photos.find(photo => photo.slot === "frontalSmiling")
            model.photos.assignUnsorted(smiling.id, "frontalRest")
            verify(tray.visible)
            compare(tray.beside, data.beside)
            const trayBox = tray.mapToItem(sheet, 0, 0, tray.width, tray.height)
            const slotsBox = sections.mapToItem(sheet, 0, 0, sections.width, sections.height)
            if (data.beside) {
                // In its own column right of the slots, level with the first section.
                verify(trayBox.x >= slotsBox.x + slotsBox.width)
                verify(trayBox.x + trayBox.width <= data.width)
                compare(trayBox.y, slotsBox.y)
                verify(sections.width < data.width)
            } else {
                // Above the slots, the whole width, first thing below the toolbar.
                verify(trayBox.y + trayBox.height <= slotsBox.y)
                compare(tray.width, data.width)
                compare(sections.width, data.width)
            }
            verify(!findChild(sheet, "pinnedTrayBackground").visible)

            // Scrolled down, the tray stays at the top of the view, on a background of its own...
            sheet.viewTop = slotsBox.y + 300
            compare(tray.mapToItem(sheet, 0, 0).y, slotsBox.y + 308)
            verify(findChild(sheet, "pinnedTrayBackground").visible)
            // ...but never below the last slots.
            sheet.viewTop = 5000
            const lastSection = findChild(sheet, "section2")
            const slotsBottom = lastSection.mapToItem(sheet, 0, 0).y + lastSection.height
            fuzzyCompare(tray.mapToItem(sheet, 0, 0).y + tray.height, data.beside
                         ? Math.max(slotsBottom, slotsBox.y + tray.height) : slotsBottom, 0.5)
            sheet.viewTop = 0
            compare(tray.mapToItem(sheet, 0, 0).y, trayBox.y)
        }
    }
}

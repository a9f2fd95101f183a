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
        CompareView {
            shown: true
        }
    }

    TestCase {
        name: "CompareView"
        when: windowShown

        function openCompare(model) {
            const sheet = createTemporaryObject(sheetComponent, root, { model: model })
            verify(sheet)
            tryCompare(sheet, "opened", true)
            return sheet
        }

        // A patient with a photo of frontal rest at T0 and of the panoramic at T2.
        function patientWithPhotos() {
            const model = TestLibrary.createModel()
            model.patients.addPatient("CASE-7")
            verify(TestLibrary.addPhotos(model, model.patients.selectedPatientID, "T0", { frontalRest: "red" }))
            verify(TestLibrary.addPhotos(model, model.patients.selectedPatientID, "T2", { panoramic: "blue" }))
            return model
        }

        function cell(table, column, row) {
            const item = table.itemAtCell(Qt.point(column, row))
            verify(item, "cell " + column + "," + row)
            return item
        }

        function header(sheet, name, section) {
            const headers = findChild(sheet.contentItem, name)
            const item = headers.itemAtCell(name === "stageHeaders" ? Qt.point(section, 0) : Qt.point(0, section))
            verify(item, name + " " + section)
            return item
        }

        function test_gridHasARowPerSlotAndAColumnPerStage() {
            const sheet = openCompare(patientWithPhotos())
            compare(findChild(sheet.contentItem, "compareTitle").text, "Compare — CASE-7")
            verify(!findChild(sheet.contentItem, "noPhotos").visible)
            const table = findChild(sheet.contentItem, "compareTable")
            verify(table.visible)
            compare(table.rows, 12)
            // T1 has no series, yet the pickers offer it: it is a column like the others.
            compare(table.columns, 3)
            waitForRendering(table)
            compare(header(sheet, "stageHeaders", 0).text, "T0")
            compare(header(sheet, "stageHeaders", 1).text, "T1")
            compare(header(sheet, "stageHeaders", 2).text, "T2")
            compare(header(sheet, "slotHeaders", 0).text, "Frontal (rest)")
            // Frontal rest has a photo at T0 only; its T1 and T2 cells show the placeholder.
            tryVerify(() => findChild(cell(table, 0, 0), "thumbnail").visible)
            verify(!findChild(cell(table, 0, 0), "placeholder").visible)
            verify(findChild(cell(table, 1, 0), "placeholder").visible)
            verify(findChild(cell(table, 2, 0), "placeholder").visible)
            // The radiographs have rows too: the panoramic is the eleventh slot.
            table.positionViewAtRow(10, TableView.Contain)
            waitForRendering(table)
            tryVerify(() => findChild(cell(table, 2, 10), "thumbnail").visible)
            verify(findChild(cell(table, 0, 10), "placeholder").visible)
        }

        function test_headersStayInViewWhileThePhotosScroll() {
            const sheet = openCompare(patientWithPhotos())
            const table = findChild(sheet.contentItem, "compareTable")
            const stages = findChild(sheet.contentItem, "stageHeaders")
            waitForRendering(table)
            // Above the photos, not over them.
            verify(stages.height > 0)
            const label = header(sheet, "stageHeaders", 0)
            verify(label.height > 0)
            verify(label.mapToItem(sheet.contentItem, 0, 0).y + label.height
                   <= table.mapToItem(sheet.contentItem, 0, 0).y)
            const top = stages.mapToItem(sheet.contentItem, 0, 0).y
            table.positionViewAtRow(11, TableView.AlignBottom)
            waitForRendering(table)
            verify(table.contentY > 0)
            compare(stages.mapToItem(sheet.contentItem, 0, 0).y, top)
            compare(header(sheet, "stageHeaders", 2).text, "T2")
            // The slot names scroll with their rows.
            const slots = findChild(sheet.contentItem, "slotHeaders")
            compare(slots.contentY, table.contentY)
            compare(header(sheet, "slotHeaders", 11).text, "Cephalometric")
        }

        function test_theWholePhotoIsShownInItsCell() {
            const model = TestLibrary.createModel()
            model.settings.autoCropOnImport = false
            model.patients.addPatient("CASE-8")
            // A wide photo in a cell of the grid's shape: letterboxed, not cut to fill.
            model.imports.importImage(TestLibrary.createImage(400, 100), "intraoralFrontal")
            compare(model.alert, "")
            const sheet = openCompare(model)
            const table = findChild(sheet.contentItem, "compareTable")
            table.positionViewAtRow(4, TableView.Contain)
            waitForRendering(table)
            const photoCell = cell(table, 0, 4)
            const thumbnail = findChild(photoCell, "thumbnail")
            tryVerify(() => thumbnail.visible)
            compare(thumbnail.width, photoCell.width)
            fuzzyCompare(thumbnail.width / thumbnail.height, 4, 0.05)
            verify(thumbnail.height < photoCell.height)
        }

        function test_cellsGrowWithTheSheet() {
            const sheet = openCompare(patientWithPhotos())
            const table = findChild(sheet.contentItem, "compareTable")
            waitForRendering(table)
            const small = cell(table, 0, 0).width
            sheet.width = 1400
            tryVerify(() => cell(table, 0, 0).width > small)
            const grown = cell(table, 0, 0)
            fuzzyCompare(grown.width / grown.height, 150 / 112, 0.01)
        }

        function test_clickAndEnterOpenTheLargeView() {
            const sheet = openCompare(patientWithPhotos())
            const table = findChild(sheet.contentItem, "compareTable")
            const largeView = findChild(sheet.contentItem, "largeView")
            waitForRendering(table)
            // A placeholder opens nothing.
            mouseClick(cell(table, 1, 0))
            verify(!largeView.opened)
            const first = cell(table, 0, 0)
            mouseClick(first)
            tryCompare(largeView, "opened", true)
            compare(largeView.stage, "T0")
            compare(largeView.slotName, "Frontal (rest)")
            tryVerify(() => findChild(largeView.contentItem, "largePhoto").visible)
            keyClick(Qt.Key_Escape)
            tryCompare(largeView, "opened", false)
        }

        function test_enterOnTheCurrentCellOpensTheLargeView() {
            const sheet = openCompare(patientWithPhotos())
            const table = findChild(sheet.contentItem, "compareTable")
            const largeView = findChild(sheet.contentItem, "largeView")
            waitForRendering(table)
            // The table takes the focus at its first cell, the arrows move, Enter opens.
            table.forceActiveFocus()
            compare(table.currentRow, 0)
            compare(table.currentColumn, 0)
            for (let row = 0; row < 10; ++row)
                keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            compare(table.currentColumn, 2)
            compare(table.currentRow, 10)
            keyClick(Qt.Key_Return)
            tryCompare(largeView, "opened", true)
            compare(largeView.stage, "T2")
            compare(largeView.slotName, "Panoramic")
            keyClick(Qt.Key_Escape)
            tryCompare(largeView, "opened", false)
            // On a cell without a photo Enter opens nothing.
            keyClick(Qt.Key_Left)
            compare(table.currentColumn, 1)
            keyClick(Qt.Key_Return)
            wait(50)
            verify(!largeView.opened)
        }

        function test_exportComparesTheChosenStages() {
            const model = patientWithPhotos()
            const sheet = openCompare(model)
            const after = findChild(sheet.contentItem, "afterPicker")
            compare(after.currentText, "T1")
            after.forceActiveFocus()
            keyClick(Qt.Key_Down)
            compare(after.currentText, "T2")
            mouseClick(findChild(sheet.contentItem, "exportButton"))
            compare(TestLibrary.proposedSaveName(model), "CASE-7-T0-vs-T2.pdf")
        }

        function test_withoutSeriesShowsNoPhotosYet() {
            const sheet = openCompare(TestLibrary.createModel())
            compare(findChild(sheet.contentItem, "compareTitle").text, "Compare — ")
            verify(findChild(sheet.contentItem, "noPhotos").visible)
            verify(!findChild(sheet.contentItem, "compareGrid").visible)
            // A patient whose series are all empty has nothing to compare either.
            const model = TestLibrary.createModel()
            model.patients.addPatient("CASE-9")
            const empty = openCompare(model)
            verify(findChild(empty.contentItem, "noPhotos").visible)
            verify(!findChild(empty.contentItem, "compareGrid").visible)
        }
    }
}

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

        function test_gridHasARowPerSlotAndAColumnPerStage() {
            const sheet = openCompare(patientWithPhotos())
            compare(findChild(sheet.contentItem, "compareTitle").text, "Compare — CASE-7")
            verify(!findChild(sheet.contentItem, "noPhotos").visible)
            const table = findChild(sheet.contentItem, "compareTable")
            verify(table.visible)
            compare(table.rows, 13)
            compare(table.columns, 3)
            waitForRendering(table)
            compare(cell(table, 1, 0).label, "T0")
            compare(cell(table, 2, 0).label, "T2")
            // Frontal rest has a photo at T0 only; its T2 cell shows the placeholder.
            tryVerify(() => findChild(cell(table, 1, 1), "thumbnail").visible)
            verify(!findChild(cell(table, 1, 1), "placeholder").visible)
            verify(findChild(cell(table, 2, 1), "placeholder").visible)
            // The radiographs have rows too: the panoramic is the eleventh slot.
            table.positionViewAtRow(11, TableView.Contain)
            waitForRendering(table)
            tryVerify(() => findChild(cell(table, 2, 11), "thumbnail").visible)
            verify(findChild(cell(table, 1, 11), "placeholder").visible)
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
            verify(!findChild(sheet.contentItem, "compareTable").visible)
        }
    }
}

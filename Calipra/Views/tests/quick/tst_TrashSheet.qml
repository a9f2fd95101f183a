import QtQuick
import QtTest
import Calipra
import CalipraTest

Item {
    id: root
    width: 520
    height: 560

    Component {
        id: sheetComponent
        TrashSheet {
            shown: true
        }
    }

    TestCase {
        name: "TrashSheet"
        when: windowShown

        function openTrash(model) {
            const sheet = createTemporaryObject(sheetComponent, root, { model: model })
            verify(sheet)
            tryCompare(sheet, "opened", true)
            return sheet
        }

        function trashedModel(codes) {
            const model = TestLibrary.createModel()
            for (const code of codes) {
                model.patients.addPatient(code)
                model.patients.deletePatient(model.patients.selectedPatientID)
            }
            return model
        }

        function test_emptyTrashShowsThePlaceholderOnly() {
            const sheet = openTrash(TestLibrary.createModel())
            verify(findChild(sheet.contentItem, "emptyTrash").visible)
            verify(!findChild(sheet.contentItem, "emptyTrashButton").visible)
        }

        function test_restoreAndDeletePermanently() {
            const model = trashedModel(["A", "B"])
            const sheet = openTrash(model)
            compare(sheet.patients.count, 2)
            const list = findChild(sheet.contentItem, "trashList")
            waitForRendering(list)
            mouseClick(findChild(list.itemAtIndex(0), "restoreButton"))
            compare(model.patients.listed.length, 1)
            compare(model.patients.listed[0].code, "A")
            compare(model.trash.count, 1)
            waitForRendering(list)
            mouseClick(findChild(list.itemAtIndex(0), "deletePermanentlyButton"))
            compare(model.trash.count, 0)
            verify(findChild(sheet.contentItem, "emptyTrash").visible)
        }

        function test_emptyingAsksFirst() {
            const model = trashedModel(["A", "B", "C"])
            const sheet = openTrash(model)
            mouseClick(findChild(sheet.contentItem, "emptyTrashButton"))
            const confirmation = findChild(sheet, "emptyTrashConfirmation")
            tryCompare(confirmation, "opened", true)
            compare(confirmation.title, "Permanently delete all 3 patients in the Trash? This can't be undone.")
            compare(model.trash.count, 3)
            mouseClick(findChild(confirmation.footer, "acceptButton"))
            compare(model.trash.count, 0)
        }
    }
}

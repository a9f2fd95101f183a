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

        function test_restoreAndDeleteForGoodAfterAsking() {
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

            const confirmation = findChild(sheet, "purgeConfirmation")
            mouseClick(findChild(list.itemAtIndex(0), "deletePermanentlyButton"))
            tryCompare(confirmation, "opened", true)
            compare(confirmation.title, "Delete B and its 0 photos for good? This can't be undone.")
            keyClick(Qt.Key_Escape)
            tryCompare(confirmation, "opened", false)
            compare(model.trash.count, 1)
            verify(sheet.opened, "Escape closes the question, not the trash")

            mouseClick(findChild(list.itemAtIndex(0), "deletePermanentlyButton"))
            tryCompare(confirmation, "opened", true)
            const accept = findChild(confirmation.footer, "acceptButton")
            compare(accept.text, "Delete for Good")
            mouseClick(accept)
            compare(model.trash.count, 0)
            verify(findChild(sheet.contentItem, "emptyTrash").visible)
        }

        // The question counts the photos of every stage.
        function test_deletingForGoodNamesThePatientAndItsPhotos() {
            const model = TestLibrary.createModel()
            model.patients.addPatient("P-001")
            const id = model.patients.selectedPatientID
            verify(TestLibrary.addPhotos(model, id, "T0", { frontalRest: "red", buccalLeft: "green" }))
            verify(TestLibrary.addPhotos(model, id, "T1", { ceph: "blue" }))
            model.patients.deletePatient(id)
            const sheet = openTrash(model)
            const list = findChild(sheet.contentItem, "trashList")
            waitForRendering(list)
            const confirmation = findChild(sheet, "purgeConfirmation")

            mouseClick(findChild(list.itemAtIndex(0), "deletePermanentlyButton"))
            tryCompare(confirmation, "opened", true)
            compare(confirmation.title, "Delete P-001 and its 3 photos for good? This can't be undone.")
            mouseClick(findChild(confirmation.footer, "cancelButton"))
            tryCompare(confirmation, "opened", false)
            compare(model.trash.count, 1)
        }

        function test_emptyingAsksFirst_data() {
            return [
                { tag: "three", codes: ["A", "B", "C"],
                  title: "Permanently delete all 3 patients in the Trash? This can't be undone." },
                { tag: "one", codes: ["A"], title: "Permanently delete the 1 patient in the Trash? This can't be undone." },
            ]
        }

        function test_emptyingAsksFirst(data) {
            const model = trashedModel(data.codes)
            const sheet = openTrash(model)
            mouseClick(findChild(sheet.contentItem, "emptyTrashButton"))
            const confirmation = findChild(sheet, "emptyTrashConfirmation")
            tryCompare(confirmation, "opened", true)
            compare(confirmation.title, data.title)
            compare(model.trash.count, data.codes.length)
            mouseClick(findChild(confirmation.footer, "acceptButton"))
            compare(model.trash.count, 0)
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtTest
import Calipra
import CalipraTest

// The Export menu as the model's table of kinds builds it.
Item {
    id: root
    width: 400
    height: 600

    Component {
        id: menuComponent
        ExportMenu {
            printShortcutText: "Ctrl+P"
        }
    }

    TestCase {
        name: "ExportMenu"
        when: windowShown

        function openMenuOfPatientWithPhoto() {
            const model = TestLibrary.createModel()
            verify(model)
            model.patients.addPatient("A")
            TestLibrary.addPhoto(model, "frontalRest")
            verify(model.photos.series)
            const menu = createTemporaryObject(menuComponent, root, { model: model })
            verify(menu)
            menu.open()
            tryCompare(menu, "opened", true)
            return { model: model, menu: menu }
        }

        // Separators as "—", each item by its text and its shortcut where it shows one.
        function entries(menu) {
            const shown = []
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i)
                if (item.text === undefined)
                    shown.push("—")
                else
                    shown.push(item.shortcutText ? item.text + " " + item.shortcutText : item.text)
            }
            return shown
        }

        function test_kindsAreListedInTheTablesOrderAboveTheBackup() {
            compare(entries(openMenuOfPatientWithPhoto().menu), [
                "ABO case record (JPEG)…", "Print ABO record… Ctrl+P", "Patient report (PDF)…", "—",
                "Sheet PDF…", "Sheet PNG…", "Export submission images…", "DICOM photographs…", "—", "Slides (PDF)…",
                "Batch: all patients…",
                "Encrypted backup…", "Restore backup…" ])
        }

        function test_anItemStartsItsKind() {
            const opened = openMenuOfPatientWithPhoto()
            compare(opened.menu.itemAt(5).text, "Sheet PNG…")
            opened.menu.itemAt(5).triggered()
            tryVerify(() => TestLibrary.proposedSaveName(opened.model) === "A-T0.png", 5000)
        }
    }
}

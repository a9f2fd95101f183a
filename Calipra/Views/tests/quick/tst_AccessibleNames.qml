import QtQuick
import QtTest
import Calipra
import CalipraTest

// A screen reader announces a button by its accessible name; a button that shows only a symbol
// has no text to fall back on. Walks the window's items in each of its main states.
Item {
    id: root

    Component {
        id: windowComponent
        Main {}
    }

    TestCase {
        name: "AccessibleNames"
        when: windowShown

        function isButton(item) {
            return item.checkable !== undefined && item.autoRepeat !== undefined && item.pressed !== undefined
        }

        // Visible buttons without a title and without an accessible name, as object names or types.
        function unnamedIconButtons(item) {
            if (!item.visible)
                return []
            let unnamed = []
            if (isButton(item) && (item.text ?? "") === "" && TestLibrary.accessibleName(item) === "")
                unnamed.push(item.objectName !== "" ? item.objectName : item.toString())
            for (let i = 0; i < item.children.length; ++i)
                unnamed = unnamed.concat(unnamedIconButtons(item.children[i]))
            return unnamed
        }

        // Counts the buttons the walk reaches, so a walk that finds none cannot pass.
        function buttonCount(item) {
            if (!item.visible)
                return 0
            let count = isButton(item) ? 1 : 0
            for (let i = 0; i < item.children.length; ++i)
                count += buttonCount(item.children[i])
            return count
        }

        function openWindow() {
            const model = TestLibrary.createModel()
            const window = createTemporaryObject(windowComponent, root, {
                model: model,
                updater: TestLibrary.createUpdater(),
                prompter: TestLibrary.createPrompter(),
            })
            verify(window)
            return window
        }

        function withPhotos(window) {
            const model = window.model
            model.patients.addPatient("CASE-1")
            verify(TestLibrary.addPhotos(model, model.patients.selectedPatientID, "T0", { frontalRest: "red", profileLeft: "blue" }))
            verify(TestLibrary.addPhotos(model, model.patients.selectedPatientID, "T1", { frontalRest: "green" }))
        }

        function sheet(window, name) {
            return findChild(window.contentItem.parent, name)
        }

        // Each arrangement returns the sheet it opens, or nothing.
        function test_everyIconButtonHasAName_data() {
            return [
                { tag: "welcome", arrange: window => null },
                { tag: "patient", arrange: window => { withPhotos(window); return null } },
                { tag: "photo selection", arrange: window => {
                    withPhotos(window)
                    window.model.photos.selectionMode = true
                    return null
                } },
                { tag: "several patients", arrange: window => {
                    window.model.patients.addPatient("A")
                    const first = window.model.patients.selectedPatientID
                    window.model.patients.addPatient("B")
                    window.model.patients.commandClickPatient(first)
                    return null
                } },
                { tag: "trash", arrange: window => {
                    window.model.patients.addPatient("A")
                    window.model.patients.deletePatient(window.model.patients.selectedPatientID)
                    window.windowState.showTrash = true
                    return sheet(window, "trashSheet")
                } },
                { tag: "settings", arrange: window => {
                    window.windowState.showSettings = true
                    return sheet(window, "settingsSheet")
                } },
                { tag: "presentation", arrange: window => {
                    withPhotos(window)
                    window.windowState.showPresent = true
                    return sheet(window, "chairsideSheet")
                } },
                { tag: "viewer", arrange: window => {
                    withPhotos(window)
                    const cell = findChild(window.contentItem, "section0").cellAt(0)
                    cell.showViewer = true
                    return findChild(cell, "viewerLoader").item
                } },
            ]
        }

        function test_everyIconButtonHasAName(data) {
            const window = openWindow()
            const opened = data.arrange(window)
            if (opened)
                tryCompare(opened, "opened", true)
            const scene = window.contentItem.parent
            verify(buttonCount(scene) > 3)
            compare(unnamedIconButtons(scene), [])
        }
    }
}

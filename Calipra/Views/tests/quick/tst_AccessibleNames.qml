import QtQuick
import QtQuick.Controls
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

    // One of each kind of fault the audit looks for, and one control without a fault.
    Component {
        id: auditFixture
        Column {
            Rectangle {
                width: 40
                height: 20
                MouseArea {
                    objectName: "bareClickArea"
                    anchors.fill: parent
                }
            }
            Item {
                objectName: "bareFocusItem"
                width: 40
                height: 20
                activeFocusOnTab: true
            }
            Button {
                objectName: "namelessButton"
                width: 40
                height: 20
            }
            TextField {
                objectName: "namelessField"
                placeholderText: "A placeholder is no name"
            }
            Button {
                objectName: "namedButton"
                text: "Named"
                MouseArea {
                    anchors.fill: parent
                }
            }
            Item {
                width: 40
                height: 20
                Accessible.role: Accessible.Button
                Accessible.name: "Named item"
                MouseArea {
                    anchors.fill: parent
                }
            }
        }
    }

    Component {
        id: shortcutFixture
        Item {
            Menu {
                title: "Fixture"
                Action {
                    text: "Hidden"
                    shortcut: "Ctrl+K"
                }
                Action {
                    text: "Without keys"
                }
            }
            Menu {
                title: "Shown"
                delegate: ShortcutMenuItem {}
                Action {
                    text: "Shown"
                    shortcut: StandardKey.Open
                }
            }
        }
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

        // Every control of the window in each of these states, menus open too, has a name and a
        // role: a screen reader can say what each one is and what it does.
        function test_everyControlHasANameAndARole_data() {
            const states = test_everyIconButtonHasAName_data()
            const menu = (tag, arrange, name) => ({ tag: tag, arrange: window => {
                arrange(window)
                const opened = findChild(window, name)
                verify(opened, name)
                opened.popup()
                return opened
            } })
            const patient = window => withPhotos(window)
            return states.concat([
                menu("export menu", patient, "exportMenu"),
                menu("stage menu", patient, "stageMenu"),
                menu("patient menu", patient, "rowMenu"),
                { tag: "clinic menu", arrange: window => {
                    // The menu inside the sidebar's clinic switcher, which bears the same name.
                    const opened = findChild(findChild(window.contentItem, "clinicMenu"), "clinicMenu")
                    opened.popup()
                    return opened
                } },
                menu("edit menu", patient, "editMenu"),
                { tag: "slot menu", arrange: window => {
                    withPhotos(window)
                    const cell = findChild(window.contentItem, "section0").cellAt(0)
                    cell.openMenu(Qt.point(10, 10))
                    return findChild(window.contentItem.parent, "photoSlotMenu")
                } },
                { tag: "search without a match", arrange: window => {
                    withPhotos(window)
                    window.windowState.patientSearch = "nobody"
                    return null
                } },
                { tag: "groups", arrange: window => {
                    withPhotos(window)
                    const model = window.model
                    model.patients.assignGroup("Kids", window.listing.targetIDs(model.patients.selectedPatientID))
                    return null
                } },
                { tag: "patient editor", arrange: window => {
                    withPhotos(window)
                    window.windowState.editing = window.model.patients.selectedPatient
                    return sheet(window, "patientEditor")
                } },
                { tag: "patient editor with a date of birth", arrange: window => {
                    withPhotos(window)
                    window.windowState.editing = window.model.patients.selectedPatient
                    const editor = sheet(window, "patientEditor")
                    editor.hasDOB = true
                    return editor
                } },
                { tag: "add clinic", arrange: window => {
                    window.windowState.showAddClinic = true
                    return sheet(window, "addClinicPrompt")
                } },
                { tag: "delete stage", arrange: window => {
                    withPhotos(window)
                    window.windowState.confirmingDeleteStage = true
                    return sheet(window, "deleteStageConfirmation")
                } },
                { tag: "alert", arrange: window => {
                    window.model.alert = "Something to say"
                    return sheet(window, "alert")
                } },
                { tag: "new passphrase", arrange: window => {
                    const dialog = findChild(window, "passphraseDialog")
                    dialog.repeated = true
                    dialog.open()
                    return dialog
                } },
                { tag: "crop editor", arrange: window => {
                    withPhotos(window)
                    const cell = findChild(window.contentItem, "section0").cellAt(0)
                    cell.showCropEditor = true
                    return findChild(cell, "cropEditorLoader").item
                } },
                { tag: "compare", arrange: window => {
                    withPhotos(window)
                    window.windowState.showCompare = true
                    return sheet(window, "compareSheet")
                } },
            ])
        }

        function test_everyControlHasANameAndARole(data) {
            const window = openWindow()
            const opened = data.arrange(window)
            if (opened)
                tryCompare(opened, "opened", true)
            waitForRendering(window.contentItem)
            compare(TestLibrary.unnamedControls(window.contentItem.parent), [])
        }

        // The audit itself: a click area or a focusable item without a name is caught, named by
        // its object name, and a named control passes.
        function test_theAuditNamesWhatItCannotAnnounce() {
            const window = openWindow()
            const scene = window.contentItem.parent
            const fixture = auditFixture.createObject(window.contentItem)
            verify(fixture)
            const found = TestLibrary.unnamedControls(fixture)
            const expected = ["bareClickArea", "bareFocusItem", "namelessButton", "namelessField"]
            compare(found.length, expected.length, found.join("; "))
            for (let i = 0; i < expected.length; ++i)
                verify(found[i].indexOf("\"" + expected[i] + "\"") >= 0, found[i])
            fixture.destroy()
        }

        // Every menu item whose action has a key combination shows it.
        function test_menusShowTheirShortcuts() {
            const window = openWindow()
            withPhotos(window)
            compare(TestLibrary.menuItemsHidingShortcuts(window), [])
            const fixture = shortcutFixture.createObject(window.contentItem)
            compare(TestLibrary.menuItemsHidingShortcuts(fixture), ["Hidden (Ctrl+K) in Fixture"])
            fixture.destroy()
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

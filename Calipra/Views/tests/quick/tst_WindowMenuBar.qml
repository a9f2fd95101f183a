import QtQuick
import QtQuick.Controls
import QtTest
import Calipra
import CalipraTest

Item {
    id: root
    width: 800
    height: 600

    Component {
        id: menuBarComponent
        WindowMenuBar {
            width: root.width
        }
    }
    SignalSpy {
        id: restoreFinished
        signalName: "backupRestoreFinished"
    }
    SignalSpy {
        id: verifyFinished
        signalName: "backupVerifyFinished"
    }
    SignalSpy {
        id: newPassphraseRequested
        signalName: "newPassphraseRequested"
    }

    TestCase {
        name: "WindowMenuBar"
        when: windowShown

        property var prompter
        property var model
        property var menuBar

        function init() {
            prompter = TestLibrary.createPrompter()
            model = TestLibrary.createModelAskingThrough(prompter)
            verify(model)
            menuBar = createTemporaryObject(menuBarComponent, root,
                                            { model: model, updater: TestLibrary.createUpdater() })
            verify(menuBar)
            newPassphraseRequested.clear()
            newPassphraseRequested.target = prompter
            restoreFinished.clear()
            restoreFinished.target = model.backup
            verifyFinished.clear()
            verifyFinished.target = model.backup
        }

        function action(name) {
            const found = findChild(menuBar, name)
            verify(found, name)
            return found
        }

        // The item of the open menu whose title is the text, mnemonic marks aside.
        function menuItem(menu, text) {
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i)
                if (item.text && item.text.replace("&", "") === text)
                    return item
            }
            fail("no item " + text)
        }

        // A new computer restores into an empty library, with no patient to select first.
        function test_restoreIsOfferedOnAnEmptyLibrary() {
            compare(model.patients.listed.length, 0)
            const restore = action("restoreBackupAction")
            compare(restore.text, "Restore backup…")
            verify(restore.enabled)
            restore.trigger()
            // The file question went to the desktop's chooser, which this test program (no widget
            // application) cannot show: it ends at once, cancelled, restoring nothing.
            compare(restoreFinished.count, 1)
            compare(restoreFinished.signalArguments[0][0], false)
            verify(!prompter.asking)
        }

        // Any backup can be checked, whatever the library holds; the file is asked for first.
        function test_verifyIsOfferedOnAnEmptyLibrary() {
            const verifyAction = action("verifyBackupAction")
            compare(verifyAction.text, "Verify backup…")
            verify(verifyAction.enabled)
            verifyAction.trigger()
            compare(verifyFinished.count, 1)
            compare(verifyFinished.signalArguments[0][0], false)
            verify(!prompter.asking)
        }

        function test_backupAsksForThePassphraseFirst() {
            const backup = action("encryptedBackupAction")
            compare(backup.text, "Encrypted backup…")
            verify(backup.enabled)
            backup.trigger()
            compare(newPassphraseRequested.count, 1)
            compare(newPassphraseRequested.signalArguments[0][0], "Encrypted backup")
            prompter.cancel()
        }

        // The Edit menu names the change its items take back and make again.
        function test_editMenuNamesTheChange() {
            const undo = action("undoAction")
            const redo = action("redoAction")
            compare(undo.text, "Undo")
            compare(redo.text, "Redo")
            verify(!undo.enabled)
            verify(!redo.enabled)
            model.patients.addPatient("A")
            verify(TestLibrary.addPhoto(model, "intraoralFrontal"))
            compare(undo.text, "Undo Import Photo")
            model.photos.rotatePhoto("intraoralFrontal", 1)
            compare(undo.text, "Undo Turn Right")
            verify(undo.enabled)

            undo.trigger()

            compare(undo.text, "Undo Import Photo")
            compare(redo.text, "Redo Turn Right")
            verify(redo.enabled)
            redo.trigger()
            compare(redo.text, "Redo")
            verify(!redo.enabled)
            compare(undo.text, "Undo Turn Right")
        }

        function test_itemsShowTheirShortcuts_data() {
            return [
                { tag: "new patient", menu: 0, item: "New Patient", keys: "Ctrl+N" },
                { tag: "import folder", menu: 0, item: "Import Folder…", keys: "Ctrl+Shift+O" },
                { tag: "undo", menu: 1, item: "Undo", keys: "Ctrl+Z" },
                { tag: "redo", menu: 1, item: "Redo", keys: "Ctrl+Shift+Z" },
                { tag: "about has none", menu: 2, item: "About Calipra", keys: "" },
            ]
        }

        function test_itemsShowTheirShortcuts(data) {
            const menu = menuBar.menuAt(data.menu)
            menu.open()
            tryCompare(menu, "opened", true)
            const item = menuItem(menu, data.item)
            const label = findChild(item, "shortcutLabel")
            verify(label)
            compare(label.visible, data.keys !== "")
            compare(label.text, data.keys)
            // The keys sit right of the title, inside the item.
            if (data.keys !== "")
                verify(label.mapToItem(item, 0, 0).x + label.width <= item.width)
            menu.close()
        }
    }
}

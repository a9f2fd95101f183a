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
        WindowMenuBar {}
    }
    SignalSpy {
        id: openFileRequested
        signalName: "openFileRequested"
    }
    SignalSpy {
        id: passphraseRequested
        signalName: "passphraseRequested"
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
            for (const spy of [openFileRequested, passphraseRequested]) {
                spy.clear()
                spy.target = prompter
            }
        }

        function action(name) {
            const found = findChild(menuBar, name)
            verify(found, name)
            return found
        }

        // A new computer restores into an empty library, with no patient to select first.
        function test_restoreIsOfferedOnAnEmptyLibrary() {
            compare(model.patients.length, 0)
            const restore = action("restoreBackupAction")
            compare(restore.text, "Restore backup…")
            verify(restore.enabled)
            restore.trigger()
            compare(openFileRequested.count, 1)
            compare(openFileRequested.signalArguments[0][0], "Restore encrypted backup")
            prompter.cancel()
        }

        function test_backupAsksForThePassphraseFirst() {
            const backup = action("encryptedBackupAction")
            compare(backup.text, "Encrypted backup…")
            verify(backup.enabled)
            backup.trigger()
            compare(passphraseRequested.count, 1)
            compare(passphraseRequested.signalArguments[0][0], "Encrypted backup")
            prompter.cancel()
        }
    }
}

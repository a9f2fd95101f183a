import QtQuick
import QtQuick.Controls
import Calipra

// The window's menus. Ctrl stands where other desktops use Command.
MenuBar {
    id: menuBar

    required property AppModel model
    required property UpdaterController updater

    signal newPatientRequested()
    signal aboutRequested()

    FittingMenu {
        title: qsTr("&File")
        delegate: ShortcutMenuItem {}

        Action {
            text: qsTr("&New Patient")
            shortcut: StandardKey.New
            onTriggered: menuBar.newPatientRequested()
        }
        Action {
            objectName: "importFolderAction"
            text: qsTr("Import Folder…")
            shortcut: "Ctrl+Shift+O"
            // The folder import arrives with the photo operations of the model.
            enabled: menuBar.model.imports.bulkImportPickFolder !== undefined
            onTriggered: menuBar.model.imports.bulkImportPickFolder()
        }
        MenuSeparator {}
        // Here as well as in the Export menu, so that a new computer with an empty library can
        // restore without a patient to select first.
        Action {
            objectName: "encryptedBackupAction"
            text: qsTr("Encrypted backup…")
            onTriggered: menuBar.model.backup.exportEncryptedBackup()
        }
        Action {
            objectName: "restoreBackupAction"
            text: qsTr("Restore backup…")
            onTriggered: menuBar.model.backup.restoreEncryptedBackup()
        }
        Action {
            objectName: "verifyBackupAction"
            text: qsTr("Verify backup…")
            onTriggered: menuBar.model.backup.verifyBackup()
        }
        MenuSeparator {}
        Action {
            text: qsTr("&Quit")
            shortcut: StandardKey.Quit
            onTriggered: Qt.quit()
        }
    }
    FittingMenu {
        objectName: "editMenu"
        title: qsTr("&Edit")
        delegate: ShortcutMenuItem {}

        // Named after the change they take back or make again, "Undo Turn Right".
        Action {
            objectName: "undoAction"
            text: menuBar.model.undo.undoText
            shortcut: "Ctrl+Z"
            enabled: menuBar.model.undo.canUndo
            onTriggered: menuBar.model.undo.undo()
        }
        Action {
            objectName: "redoAction"
            text: menuBar.model.undo.redoText
            shortcut: "Ctrl+Shift+Z"
            enabled: menuBar.model.undo.canRedo
            onTriggered: menuBar.model.undo.redo()
        }
    }
    FittingMenu {
        title: qsTr("&Help")
        delegate: ShortcutMenuItem {}

        Action {
            text: qsTr("About Calipra")
            onTriggered: menuBar.aboutRequested()
        }
        Action {
            objectName: "checkForUpdatesAction"
            text: qsTr("Check for Updates…")
            enabled: menuBar.updater.canCheckForUpdates
            onTriggered: menuBar.updater.checkForUpdates()
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
// The non-native file and folder dialogs list folders with this module. Importing it here makes
// its absence fail the window's start instead of leaving every file dialog silently unopened.
import Qt.labs.folderlistmodel
import Calipra

// The dialogs that answer the model's questions through the prompter: open one or several
// files, save (with the question whether to replace an existing file), folder, passphrase and a
// confirmation.
// Every way of closing a dialog answers, so an open question always ends.
Item {
    id: dialogs

    required property QuickPrompter prompter
    // The name field of Qt's own save dialog. Qt 6.4's dialog neither accepts when Return is
    // pressed in it nor reliably reports a typed name, and it disables its Save button once the
    // user goes to another folder, so the field is read here as the user sees it.
    property Item saveNameField: null

    // The first item shown under the item that passes the test; null when there is none.
    function shownItem(item, test) {
        if (item.visible && test(item))
            return item
        for (let index = 0; index < item.children.length; ++index) {
            const found = shownItem(item.children[index], test)
            if (found)
                return found
        }
        return null
    }

    function attachSaveNameField() {
        if (saveNameField || !saveFileDialog.visible)
            return
        saveNameField = shownItem(Overlay.overlay, item => item.objectName === "fileNameTextField")
        if (!saveNameField)
            return
        saveNameField.accepted.connect(() => Qt.callLater(saveFileDialog.accept))
        const field = saveNameField
        const saveButton = shownItem(field.parent, item => typeof item.clicked === "function"
                                     && item.text === saveFileDialog.acceptLabel)
        if (saveButton)
            saveButton.enabled = Qt.binding(() => field.text.length > 0)
    }

    Connections {
        target: dialogs.prompter

        function onOpenFileRequested(title, nameFilters) {
            openFileDialog.title = title
            openFileDialog.nameFilters = nameFilters
            openFileDialog.open()
        }
        function onOpenFilesRequested(title, nameFilters) {
            openFilesDialog.title = title
            openFilesDialog.nameFilters = nameFilters
            openFilesDialog.open()
        }
        function onSaveFileRequested(title, folder, proposedFile, nameFilters) {
            saveFileDialog.title = title
            saveFileDialog.nameFilters = nameFilters
            saveFileDialog.currentFolder = folder
            saveFileDialog.selectedFile = proposedFile
            saveFileDialog.open()
            Qt.callLater(dialogs.attachSaveNameField)
        }
        function onFolderRequested(title, acceptLabel) {
            folderDialog.title = title
            folderDialog.acceptLabel = acceptLabel
            folderDialog.open()
        }
        function onPassphraseRequested(title, message) {
            passphraseDialog.title = title
            passphraseDialog.message = message
            passphraseDialog.repeated = false
            passphraseDialog.open()
        }
        function onNewPassphraseRequested(title, message) {
            passphraseDialog.title = title
            passphraseDialog.message = message
            passphraseDialog.repeated = true
            passphraseDialog.open()
        }
        function onConfirmRequested(title, message, acceptLabel) {
            questionDialog.title = title
            questionDialog.message = message
            questionDialog.acceptLabel = acceptLabel
            questionDialog.open()
        }
        function onReplaceRequested(fileName) {
            replaceDialog.fileName = fileName
            replaceDialog.open()
        }
    }

    FileDialog {
        id: openFileDialog
        objectName: "openFileDialog"
        fileMode: FileDialog.OpenFile
        acceptLabel: qsTr("Open")
        onAccepted: dialogs.prompter.answerUrl(selectedFile)
        onRejected: dialogs.prompter.cancel()
    }

    FileDialog {
        id: openFilesDialog
        objectName: "openFilesDialog"
        fileMode: FileDialog.OpenFiles
        acceptLabel: qsTr("Open")
        onAccepted: dialogs.prompter.answerUrls(selectedFiles)
        onRejected: dialogs.prompter.cancel()
    }

    FileDialog {
        id: saveFileDialog
        objectName: "saveFileDialog"
        fileMode: FileDialog.SaveFile
        acceptLabel: qsTr("Save")
        // The prompter asks itself, so that a name completed with its extension is checked too.
        options: FileDialog.DontConfirmOverwrite
        onAccepted: dialogs.prompter.answerSaveFile(currentFolder,
                                                    dialogs.saveNameField ? dialogs.saveNameField.text : "",
                                                    selectedFile)
        onRejected: dialogs.prompter.cancel()
    }

    FolderDialog {
        id: folderDialog
        objectName: "folderDialog"
        onAccepted: dialogs.prompter.answerUrl(selectedFolder)
        onRejected: dialogs.prompter.cancel()
    }

    PassphraseDialog {
        id: passphraseDialog
        objectName: "passphraseDialog"
        onSubmitted: (passphrase, repetition) => passphraseDialog.repeated
                                                 ? dialogs.prompter.answerNewPassphrase(passphrase, repetition)
                                                 : dialogs.prompter.answerText(passphrase)
        onCancelled: dialogs.prompter.cancel()
    }

    QuestionDialog {
        id: questionDialog
        objectName: "questionDialog"
        onConfirmed: dialogs.prompter.accept()
        onDeclined: dialogs.prompter.cancel()
    }

    ReplaceFileDialog {
        id: replaceDialog
        objectName: "replaceFileDialog"
        onReplaceChosen: dialogs.prompter.confirmReplace()
        onDeclined: dialogs.prompter.declineReplace()
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Calipra

// The dialogs that answer the model's questions through the prompter: open one or several
// files, save, folder and passphrase. Every way of closing a dialog answers, so the waiting
// question always ends.
Item {
    id: dialogs

    required property QuickPrompter prompter

    Connections {
        target: dialogs.prompter

        function onOpenFileRequested(title, nameFilters) {
            fileDialog.fileMode = FileDialog.OpenFile
            fileDialog.title = title
            fileDialog.nameFilters = nameFilters
            fileDialog.open()
        }
        function onOpenFilesRequested(title, nameFilters) {
            filesDialog.title = title
            filesDialog.nameFilters = nameFilters
            filesDialog.open()
        }
        function onSaveFileRequested(title, proposedFile, nameFilters) {
            fileDialog.fileMode = FileDialog.SaveFile
            fileDialog.title = title
            fileDialog.nameFilters = nameFilters
            fileDialog.selectedFile = proposedFile
            fileDialog.open()
        }
        function onFolderRequested(title) {
            folderDialog.title = title
            folderDialog.open()
        }
        function onPassphraseRequested(title, message) {
            passphraseDialog.title = title
            passphraseDialog.message = message
            passphraseDialog.open()
        }
    }

    FileDialog {
        id: fileDialog
        onAccepted: dialogs.prompter.answerUrl(selectedFile)
        onRejected: dialogs.prompter.cancel()
    }

    FileDialog {
        id: filesDialog
        fileMode: FileDialog.OpenFiles
        onAccepted: dialogs.prompter.answerUrls(selectedFiles)
        onRejected: dialogs.prompter.cancel()
    }

    FolderDialog {
        id: folderDialog
        onAccepted: dialogs.prompter.answerUrl(selectedFolder)
        onRejected: dialogs.prompter.cancel()
    }

    PassphraseDialog {
        id: passphraseDialog
        onSubmitted: passphrase => dialogs.prompter.answerText(passphrase)
        onCancelled: dialogs.prompter.cancel()
    }
}

import QtQuick
import QtQuick.Controls
import Calipra

// The dialogs of the window that answer the model's questions through the prompter: passphrase,
// new passphrase and a confirmation; the file and folder questions open the desktop's own chooser
// from the prompter itself. Every way of closing a dialog answers, so an open question always ends.
Item {
    id: dialogs

    required property QuickPrompter prompter

    Connections {
        target: dialogs.prompter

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
}

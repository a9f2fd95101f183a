import QtQuick
import QtQuick.Controls
import Calipra

// The dialogs of the window that answer the model's questions through the prompter; the file
// and folder questions open the desktop's own chooser from the prompter itself. Every way of
// closing a dialog answers, so an open question always ends.
Item {
    id: dialogs

    required property QuickPrompter prompter

    Connections {
        target: dialogs.prompter

        function onPassphraseRequested(title, message) {
            passphraseDialog.title = title
            passphraseDialog.message = message
            passphraseDialog.open()
        }
    }

    PassphraseDialog {
        id: passphraseDialog
        objectName: "passphraseDialog"
        onSubmitted: passphrase => dialogs.prompter.answerText(passphrase)
        onCancelled: dialogs.prompter.cancel()
    }
}

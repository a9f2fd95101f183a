import QtQuick
import QtTest
import Calipra

Item {
    id: root
    width: 500
    height: 400

    PassphraseDialog {
        id: dialog
        title: "Encrypted backup"
        message: "Choose a passphrase"
    }

    SignalSpy {
        id: submitted
        target: dialog
        signalName: "submitted"
    }

    SignalSpy {
        id: cancelled
        target: dialog
        signalName: "cancelled"
    }

    TestCase {
        name: "PassphraseDialog"
        when: windowShown

        function init() {
            submitted.clear()
            cancelled.clear()
        }

        function openDialog() {
            dialog.open()
            tryCompare(dialog, "opened", true)
            const field = findChild(dialog.contentItem, "passphraseField")
            verify(field)
            tryCompare(field, "activeFocus", true)
            return field
        }

        function test_returnSubmitsTheMaskedTextOnce() {
            const field = openDialog()
            compare(field.echoMode, TextInput.Password)
            keyClick(Qt.Key_S)
            keyClick(Qt.Key_3)
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            compare(submitted.count, 1)
            compare(submitted.signalArguments[0][0], "s3")
            compare(cancelled.count, 0)
            compare(field.text, "")
        }

        function test_escapeCancelsAndForgetsTheText() {
            const field = openDialog()
            keyClick(Qt.Key_X)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(cancelled.count, 1)
            compare(submitted.count, 0)
            compare(field.text, "")
        }
    }
}

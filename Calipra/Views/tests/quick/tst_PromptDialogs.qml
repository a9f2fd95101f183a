import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtTest
import Calipra
import CalipraTest

// The model's questions answered through the real dialogs, as the user meets them.
Item {
    id: root
    width: 1000
    height: 700

    Component {
        id: dialogsComponent
        PromptDialogs {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "PromptDialogs"
        when: windowShown

        property var prompter
        property var model
        property var dialogs

        function init() {
            // A dialog whose implementation fails to load only warns; here that fails the test.
            failOnWarning(/.*/)
            prompter = TestLibrary.createPrompter()
            model = TestLibrary.createModelAskingThrough(prompter)
            verify(model)
            dialogs = createTemporaryObject(dialogsComponent, root, { prompter: prompter })
            verify(dialogs)
        }

        function dialog(name) {
            const found = findChild(dialogs, name)
            verify(found, name)
            return found
        }

        // A patient on screen with one photo, so that every export has something to write.
        function patientWithPhoto() {
            model.patients.addPatient("A")
            TestLibrary.addPhoto(model, "frontalRest")
            verify(model.photos.series)
        }

        // Chooses the file name in the open save dialog as the user types it, and presses Return.
        function typeFileName(folder, name) {
            const save = dialog("saveFileDialog")
            tryCompare(save, "visible", true)
            save.currentFolder = folder
            tryVerify(() => dialogs.saveNameField !== null)
            const field = dialogs.saveNameField
            // The dialog may still fill the field from the folder's listing as it loads; a name it
            // overwrote is typed again, as a user would before pressing Return.
            tryVerify(() => {
                field.forceActiveFocus()
                field.selectAll()
                for (const character of name)
                    keyClick(character)
                wait(200)
                return field.text === name
            }, 5000)
            keyClick(Qt.Key_Return)
        }

        function test_saveQuestionsOpenASaveDialog() {
            patientWithPhoto()
            model.exports.exportSheet(false)
            const save = dialog("saveFileDialog")
            tryCompare(save, "visible", true)
            compare(save.fileMode, FileDialog.SaveFile)
            compare(save.acceptLabel, "Save")
            compare(save.nameFilters, ["Supported files (*.png)"])
            verify(String(save.selectedFile).endsWith("/A-T0.png"), save.selectedFile)
            save.reject()
            compare(dialog("openFileDialog").visible, false)
        }

        function test_aTypedNewNameIsWrittenWithItsExtension() {
            patientWithPhoto()
            const folder = TestLibrary.createFolder()
            model.exports.exportSheet(false)
            typeFileName(folder, "new sheet")
            tryVerify(() => TestLibrary.isFile(folder + "/new%20sheet.png"), 10000)
            compare(dialog("saveFileDialog").visible, false)
        }

        function test_anExistingFileIsReplacedOnlyAfterAsking() {
            patientWithPhoto()
            const folder = TestLibrary.createFolder()
            model.exports.exportSheet(true)
            typeFileName(folder, "sheet.pdf")
            tryVerify(() => TestLibrary.isFile(folder + "/sheet.pdf"), 10000)

            model.exports.exportSheet(true)
            typeFileName(folder, "sheet")
            const replace = dialog("replaceFileDialog")
            tryCompare(replace, "opened", true)
            compare(replace.title, "“sheet.pdf” already exists. Do you want to replace it?")
            mouseClick(findChild(replace.footer, "cancelButton"))
            // Declining goes back to the save dialog for another name.
            typeFileName(folder, "other")
            tryVerify(() => TestLibrary.isFile(folder + "/other.pdf"), 10000)
        }

        function test_folderQuestionsChooseFoldersWithTheirButton_data() {
            return [
                { tag: "batch", ask: () => model.exports.batchExportAll(), label: "Export here" },
                { tag: "import", ask: () => model.imports.bulkImportPickFolder(), label: "Import" },
            ]
        }
        function test_folderQuestionsChooseFoldersWithTheirButton(data) {
            data.ask()
            const folder = dialog("folderDialog")
            tryCompare(folder, "visible", true)
            compare(folder.acceptLabel, data.label)
            folder.reject()
        }

        function test_openQuestionsFilterByTheFormatsRead_data() {
            return [
                { tag: "photo", ask: () => { patientWithPhoto(); model.imports.importPhoto("frontalSmiling") },
                  name: "openFileDialog",
                  filters: ["Supported files (*.dcm *.heic *.heif *.jpeg *.jpg *.png *.tif *.tiff *.webp)"] },
                { tag: "photos", ask: () => { patientWithPhoto(); model.imports.autoSortImport() },
                  name: "openFilesDialog",
                  filters: ["Supported files (*.dcm *.heic *.heif *.jpeg *.jpg *.png *.tif *.tiff *.webp)"] },
                { tag: "backup", ask: () => model.backup.restoreEncryptedBackup(), name: "openFileDialog",
                  filters: ["Supported files (*.clcrypt)", "All files (*)"] },
            ]
        }
        function test_openQuestionsFilterByTheFormatsRead(data) {
            data.ask()
            const open = dialog(data.name)
            tryCompare(open, "visible", true)
            compare(open.nameFilters, data.filters)
            compare(open.acceptLabel, "Open")
            open.reject()
        }

        function test_passphraseDialogContinuesOrCancels() {
            model.backup.exportEncryptedBackup()
            const passphrase = dialog("passphraseDialog")
            tryCompare(passphrase, "opened", true)
            compare(passphrase.title, "Encrypted backup")
            compare(findChild(passphrase.footer, "acceptButton").text, "Continue")
            compare(findChild(passphrase.footer, "cancelButton").text, "Cancel")
            mouseClick(findChild(passphrase.footer, "cancelButton"))
            tryCompare(passphrase, "visible", false)
            compare(dialog("saveFileDialog").visible, false)
        }
    }
}

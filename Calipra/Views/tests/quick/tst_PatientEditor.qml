import QtQuick
import QtTest
import Calipra
import CalipraTest

Item {
    id: root
    width: 560
    height: 640

    Component {
        id: editorComponent
        PatientEditor {}
    }

    TestCase {
        name: "PatientEditor"
        when: windowShown

        // The editor for the model's selected patient, open; it forgets the patient when dismissed.
        function openEditor(model) {
            const editor = createTemporaryObject(editorComponent, root,
                                                 { model: model, patient: model.patients.selectedPatient })
            verify(editor)
            editor.dismissed.connect(() => editor.patient = null)
            tryCompare(editor, "opened", true)
            return editor
        }

        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const character of text)
                keyClick(character)
        }

        function test_saveNeedsACodeAndStoresABlankNameAsAbsent() {
            const model = TestLibrary.createModel()
            model.patients.addPatient("CASE-1")
            const editor = openEditor(model)
            const save = findChild(editor.contentItem, "saveButton")
            verify(save.enabled)

            typeInto(findChild(editor.contentItem, "codeField"), "   ")
            verify(!save.enabled)
            typeInto(findChild(editor.contentItem, "codeField"), " P-7 ")
            verify(save.enabled)
            typeInto(findChild(editor.contentItem, "nameField"), "   ")
            mouseClick(save)

            tryCompare(editor, "opened", false)
            compare(model.patients.selectedPatient.code, "P-7")
            compare(model.patients.selectedPatient.displayName, null)
            compare(model.alert, "")
        }

        function test_turningTheDateOfBirthOffRemovesIt() {
            const model = TestLibrary.createModel()
            model.patients.addPatient("CASE-1")
            model.patients.updatePatient(model.patients.selectedPatientID, "CASE-1", "", "Class II", new Date(2010, 2, 12))
            verify(model.patients.selectedPatient.dateOfBirth !== null)
            const editor = openEditor(model)
            const toggle = findChild(editor.contentItem, "dobSwitch")
            verify(toggle.checked)
            verify(findChild(editor.contentItem, "dobField").visible)
            compare(findChild(editor.contentItem, "yearSpin").value, 2010)

            mouseClick(toggle)
            verify(!findChild(editor.contentItem, "dobField").visible)
            mouseClick(findChild(editor.contentItem, "saveButton"))

            compare(model.patients.selectedPatient.dateOfBirth, null)
            compare(model.patients.selectedPatient.notes, "Class II")
        }

        function test_cancelKeepsThePatient() {
            const model = TestLibrary.createModel()
            model.patients.addPatient("CASE-1")
            const editor = openEditor(model)
            typeInto(findChild(editor.contentItem, "codeField"), "Other")
            mouseClick(findChild(editor.contentItem, "cancelButton"))
            tryCompare(editor, "opened", false)
            compare(model.patients.selectedPatient.code, "CASE-1")
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtTest
import Calipra
import CalipraTest

Item {
    id: root
    width: 700
    height: 600

    Component {
        id: stateComponent
        WindowState {}
    }
    Component {
        id: listingComponent
        SidebarListing {}
    }
    Component {
        id: promptsComponent
        WindowPrompts {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "WindowPrompts"
        when: windowShown

        property var model
        property var state
        property var prompts

        function init() {
            model = TestLibrary.createModel()
            verify(model)
            state = createTemporaryObject(stateComponent, root)
            const listing = createTemporaryObject(listingComponent, root, { model: model })
            prompts = createTemporaryObject(promptsComponent, root, { model: model, state: state, listing: listing })
            verify(prompts)
        }

        function dialog(name) {
            const found = findChild(prompts, name)
            verify(found, name)
            return found
        }

        function accept(name) {
            const shown = dialog(name)
            tryCompare(shown, "opened", true)
            mouseClick(findChild(shown.footer, "acceptButton"))
            tryCompare(shown, "visible", false)
        }

        function test_alertShowsTheModelsMessageAndClearsIt() {
            model.alert = "Patient code can't be empty."
            const alert = dialog("alert")
            tryCompare(alert, "opened", true)
            compare(alert.title, "Heads up")
            compare(findChild(alert.contentItem, "alertMessage").text, "Patient code can't be empty.")
            mouseClick(findChild(alert.footer, "okButton"))
            tryCompare(alert, "visible", false)
            compare(model.alert, "")
        }

        // The question names the stage and its photos; afterwards its neighbour is on show, not the start.
        function test_deleteStageNamesItAndShowsTheStageBefore_data() {
            return [
                { tag: "a later stage", deleted: "T4", photos: 4, after: "T3" },
                { tag: "one photo", deleted: "T5", photos: 1, after: "T4" },
            ]
        }

        function test_deleteStageNamesItAndShowsTheStageBefore(data) {
            model.patients.addPatient("A")
            const patient = model.patients.selectedPatientID
            for (const stage of ["T3", "T4", "T5"])
                TestLibrary.addSeries(model, patient, stage, stage === data.deleted ? data.photos : 1)
            model.stages.stage = data.deleted
            state.confirmingDeleteStage = true
            const confirmation = dialog("deleteStageConfirmation")
            const photos = data.photos === 1 ? "1 photo" : data.photos + " photos"
            compare(confirmation.title, "Delete stage " + data.deleted + " and its " + photos + "? This can't be undone.")
            accept("deleteStageConfirmation")
            compare(model.stages.stage, data.after)
            verify(model.stages.displayStages.indexOf(data.deleted) < 0)
            compare(model.stages.photoCount(data.deleted), 0)
        }

        function test_batchDeleteNamesTheCountAndTrashesAll() {
            model.patients.addPatient("A")
            model.patients.addPatient("B")
            model.patients.addPatient("C")
            model.patients.selectAllPatients()
            state.confirmingBatchDelete = true
            const confirmation = dialog("deletePatientsConfirmation")
            compare(confirmation.title, "Move 3 patients and all their photos to the Trash?")
            compare(confirmation.acceptText, "Delete 3 patients")
            accept("deletePatientsConfirmation")
            compare(model.patients.listed.length, 0)
            compare(model.trash.count, 3)
            compare(state.confirmingBatchDelete, false)
        }

        function test_cancelDoesNothingButClearTheFlag() {
            model.patients.addPatient("A")
            state.confirmingDelete = true
            const confirmation = dialog("deletePatientConfirmation")
            tryCompare(confirmation, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(confirmation, "visible", false)
            compare(state.confirmingDelete, false)
            compare(model.patients.listed.length, 1)
        }

        function test_addClinicPassesTheTextAsTyped() {
            state.showAddClinic = true
            const prompt = dialog("addClinicPrompt")
            tryCompare(prompt, "opened", true)
            keyClick(Qt.Key_S)
            keyClick(Qt.Key_Space)
            compare(state.newClinicName, "s ")
            accept("addClinicPrompt")
            compare(TestLibrary.storedClinicNames(model).length, 2)
            compare(model.clinics.activeClinic.name, "s")
            compare(state.showAddClinic, false)
        }

        function test_newGroupGoesToTheSelectedPatient() {
            model.patients.addPatient("A")
            state.showNewGroup = true
            tryCompare(dialog("newGroupPrompt"), "opened", true)
            keyClick(Qt.Key_K)
            accept("newGroupPrompt")
            compare(model.patients.groupsList, ["k"])
            compare(model.patients.selectedPatient.group, "k")
        }

        function test_deleteClinicMovesItsPatients() {
            model.clinics.addClinic("Second")
            model.patients.addPatient("A")
            state.confirmingDeleteClinic = true
            accept("deleteClinicConfirmation")
            compare(TestLibrary.storedClinicNames(model).length, 1)
            compare(model.clinics.activeClinic.name, "My clinic")
            compare(model.patients.listed.length, 1)
        }
    }
}

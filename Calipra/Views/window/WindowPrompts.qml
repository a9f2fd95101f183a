import QtQuick
import QtQuick.Controls
import Calipra

// Every prompt, confirmation and alert of the main window. Each shows while its flag is set
// and clears the flag when dismissed; prompts pass their text exactly as typed.
Item {
    id: prompts

    required property AppModel model
    required property WindowState state
    required property SidebarListing listing

    TextPromptDialog {
        objectName: "addClinicPrompt"
        title: qsTr("New clinic")
        message: qsTr("Patients you add will belong to this clinic.")
        fieldLabel: qsTr("Clinic name")
        acceptText: qsTr("Create")
        shown: prompts.state.showAddClinic
        text: prompts.state.newClinicName
        onTextChanged: prompts.state.newClinicName = text
        onSubmitted: name => prompts.model.clinics.addClinic(name)
        onDismissed: prompts.state.showAddClinic = false
    }

    TextPromptDialog {
        objectName: "renameClinicPrompt"
        title: qsTr("Rename clinic")
        message: ""
        fieldLabel: qsTr("Clinic name")
        acceptText: qsTr("Rename")
        shown: prompts.state.renamingClinic
        text: prompts.state.clinicRenameName
        onTextChanged: prompts.state.clinicRenameName = text
        onSubmitted: name => prompts.model.clinics.renameActiveClinic(name)
        onDismissed: prompts.state.renamingClinic = false
    }

    ConfirmDialog {
        objectName: "deleteClinicConfirmation"
        title: qsTr("Delete this clinic? Its patients move to another clinic; nothing is lost.")
        acceptText: qsTr("Delete clinic")
        shown: prompts.state.confirmingDeleteClinic
        onAccepted: if (prompts.model.clinics.activeClinicID !== "") prompts.model.clinics.deleteClinic(prompts.model.clinics.activeClinicID)
        onDismissed: prompts.state.confirmingDeleteClinic = false
    }

    TextPromptDialog {
        objectName: "renameStagePrompt"
        title: qsTr("Rename stage")
        message: ""
        fieldLabel: qsTr("Stage name")
        acceptText: qsTr("Rename")
        shown: prompts.state.renamingStage
        text: prompts.state.stageNewName
        onTextChanged: prompts.state.stageNewName = text
        onSubmitted: name => prompts.model.stages.renameStage(prompts.model.stages.stage, name)
        onDismissed: prompts.state.renamingStage = false
    }

    ConfirmDialog {
        objectName: "deleteStageConfirmation"
        readonly property string stage: prompts.model.stages.stage
        // Counted as the question opens: the stage cannot change beneath a modal prompt.
        readonly property int photoCount: shown ? prompts.model.stages.photoCount(stage) : 0
        title: qsTr("Delete stage %1 and its %n photo(s)? This can't be undone.", "", photoCount).arg(stage)
        acceptText: qsTr("Delete stage")
        shown: prompts.state.confirmingDeleteStage
        onAccepted: prompts.model.stages.deleteStage(prompts.model.stages.stage)
        onDismissed: prompts.state.confirmingDeleteStage = false
    }

    ConfirmDialog {
        objectName: "deletePatientConfirmation"
        title: qsTr("Move this patient and all their photos to the Trash?")
        acceptText: qsTr("Delete patient")
        shown: prompts.state.confirmingDelete
        onAccepted: if (prompts.model.patients.selectedPatientID !== "") prompts.model.patients.deletePatient(prompts.model.patients.selectedPatientID)
        onDismissed: prompts.state.confirmingDelete = false
    }

    ConfirmDialog {
        objectName: "deletePatientsConfirmation"
        readonly property int count: prompts.model.patients.selectedPatientIDs.length
        title: qsTr("Move %1 patients and all their photos to the Trash?").arg(count)
        acceptText: qsTr("Delete %1 patients").arg(count)
        shown: prompts.state.confirmingBatchDelete
        onAccepted: prompts.model.patients.deleteSelectedPatients()
        onDismissed: prompts.state.confirmingBatchDelete = false
    }

    TextPromptDialog {
        objectName: "newGroupPrompt"
        title: qsTr("New group")
        message: qsTr("Move the selected patient(s) into a new folder.")
        fieldLabel: qsTr("Group name")
        acceptText: qsTr("Create")
        shown: prompts.state.showNewGroup
        text: prompts.state.newGroupName
        onTextChanged: prompts.state.newGroupName = text
        onSubmitted: name => prompts.model.patients.assignGroup(name, prompts.listing.newGroupTargets())
        onDismissed: prompts.state.showNewGroup = false
    }

    AlertDialog {
        objectName: "alert"
        title: qsTr("Heads up")
        message: prompts.model.alert
        shown: prompts.model.alert !== ""
        onDismissed: prompts.model.alert = ""
    }
}

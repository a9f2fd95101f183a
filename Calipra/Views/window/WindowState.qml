import QtQuick

// The main window's view-local state: texts being typed and which sheet, prompt or
// confirmation is showing. Nothing here outlives the window.
QtObject {
    property string newCode: ""
    property bool showCompare: false
    property bool showPresent: false
    // The patient shown in the patient editor; the editor is open while one is set.
    property var editing: null
    property bool confirmingDelete: false
    property bool confirmingBatchDelete: false
    property bool showSettings: false
    property string patientSearch: ""
    property var collapsedGroups: []
    property bool showNewGroup: false
    property string newGroupName: ""
    property bool showTrash: false
    property bool showAddClinic: false
    property string newClinicName: ""
    property bool renamingClinic: false
    property string clinicRenameName: ""
    property bool confirmingDeleteClinic: false
    property bool renamingStage: false
    property string stageNewName: ""
    property bool confirmingDeleteStage: false

    function isCollapsed(group) {
        return collapsedGroups.indexOf(group) >= 0
    }

    function toggleCollapsed(group) {
        collapsedGroups = isCollapsed(group) ? collapsedGroups.filter(name => name !== group)
                                             : collapsedGroups.concat([group])
    }
}

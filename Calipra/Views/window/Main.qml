import QtQuick
import QtQuick.Controls
import Calipra

// The one window: sidebar and detail column side by side, with the menus, the toolbar, the
// sheets, prompts and alerts both columns open through the window's state.
ApplicationWindow {
    id: window

    required property AppModel model
    required property UpdaterController updater
    required property QuickPrompter prompter

    readonly property WindowState windowState: WindowState {}
    readonly property SidebarListing listing: SidebarListing {
        model: window.model
        search: window.windowState.patientSearch
    }

    // The first size and the least one; the start shrinks both to the screen the window opens
    // on and centres it there before showing it.
    width: 1100
    height: 720
    minimumWidth: 900
    minimumHeight: 600
    title: window.model.readOnly ? qsTr("%1 (read-only)").arg(Qt.application.name) : Qt.application.name
    // The controls take the theme's colours, so they follow the appearance with everything else.
    palette.highlight: Theme.accent
    palette.highlightedText: "white"
    palette.window: Theme.windowBackgroundTop
    palette.base: Theme.surface
    palette.alternateBase: Theme.slotEmpty
    palette.button: Theme.surface
    // Texts by colour group: a disabled control or menu item is drawn in the faint colour.
    palette.active.windowText: Theme.primaryText
    palette.inactive.windowText: Theme.primaryText
    palette.disabled.windowText: Theme.tertiaryText
    palette.active.text: Theme.primaryText
    palette.inactive.text: Theme.primaryText
    palette.disabled.text: Theme.tertiaryText
    palette.active.buttonText: Theme.primaryText
    palette.inactive.buttonText: Theme.primaryText
    palette.disabled.buttonText: Theme.tertiaryText
    palette.placeholderText: Theme.tertiaryText
    palette.toolTipBase: Theme.surface
    palette.toolTipText: Theme.primaryText

    background: Rectangle {
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.windowBackgroundTop }
            GradientStop { position: 1; color: Theme.windowBackgroundBottom }
        }
    }

    menuBar: WindowMenuBar {
        model: window.model
        updater: window.updater
        onNewPatientRequested: sidebar.focusNewPatient()
        onAboutRequested: aboutDialog.open()
    }

    header: ToolBar {
        background: Rectangle {
            color: "transparent"
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.hairline
            }
        }

        ToolButton {
            objectName: "settingsButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            contentItem: Icon {
                symbol: "gearshape"
                size: 18
                color: Theme.accent
            }
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Clinic branding & settings")
            Accessible.name: ToolTip.text
            onClicked: window.windowState.showSettings = true
        }
    }

    SplitView {
        anchors.fill: parent
        handle: Rectangle {
            implicitWidth: 1
            color: Theme.hairline
        }

        Sidebar {
            id: sidebar
            objectName: "sidebar"
            SplitView.minimumWidth: 230
            SplitView.preferredWidth: 250
            model: window.model
            state: window.windowState
            listing: window.listing
            onPatientOpened: detailColumn.focusSheet()
            // The keyboard starts in the patient list.
            Component.onCompleted: focusPatientList()
        }
        DetailColumn {
            id: detailColumn
            objectName: "detailColumn"
            SplitView.fillWidth: true
            model: window.model
            state: window.windowState
            listing: window.listing
        }
    }

    ExportNoteBar {
        id: exportNote
        objectName: "exportNote"
        exports: window.model.exports
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
    }

    // Above the export note when both show.
    BackupWarningBar {
        objectName: "backupWarning"
        schedule: window.model.schedule
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: exportNote.visible ? exportNote.height + 24 : 16
    }

    WorkProgressOverlay {
        objectName: "batchOverlay"
        parent: Overlay.overlay
        anchors.fill: parent
        visible: !!window.model.exports.batchProgress
        done: visible ? window.model.exports.batchProgress.done : 0
        total: visible ? window.model.exports.batchProgress.total : 0
        verb: qsTr("Exporting…")
    }

    WorkProgressOverlay {
        objectName: "backupOverlay"
        parent: Overlay.overlay
        anchors.fill: parent
        visible: window.model.backup.backingUp || window.model.backup.restoring
        done: window.model.backup.backupProgress ? window.model.backup.backupProgress.done : 0
        total: window.model.backup.backupProgress ? window.model.backup.backupProgress.total : 0
        indeterminate: !window.model.backup.backupProgress
        showsCounts: false
        verb: window.model.backup.restoring ? qsTr("Restoring backup…") : qsTr("Saving backup…")
    }

    WindowPrompts {
        model: window.model
        state: window.windowState
        listing: window.listing
    }
    PromptDialogs {
        prompter: window.prompter
    }
    SettingsSheet {
        objectName: "settingsSheet"
        model: window.model
        shown: window.windowState.showSettings
        onDismissed: window.windowState.showSettings = false
    }
    TrashSheet {
        objectName: "trashSheet"
        model: window.model
        shown: window.windowState.showTrash
        onDismissed: window.windowState.showTrash = false
    }
    PatientEditor {
        objectName: "patientEditor"
        model: window.model
        patient: window.windowState.editing
        onDismissed: window.windowState.editing = null
    }
    CompareView {
        objectName: "compareSheet"
        model: window.model
        shown: window.windowState.showCompare
        onDismissed: window.windowState.showCompare = false
    }
    ChairsideView {
        objectName: "chairsideSheet"
        model: window.model
        shown: window.windowState.showPresent
        onDismissed: window.windowState.showPresent = false
    }
    AboutDialog {
        id: aboutDialog
    }
    UpdateResultDialog {
        updater: window.updater
    }
}

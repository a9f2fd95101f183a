import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The selected patient's progress ring, name, progress and subtitle, the edit and delete
// buttons, and the stage bar with its menu.
RowLayout {
    id: header

    required property AppModel model
    required property WindowState state

    spacing: 14

    PatientSummary {
        id: summary
        model: header.model
    }

    ProgressRing {
        objectName: "seriesRing"
        visible: summary.hasSeries
        filled: summary.filledPhotos
        total: summary.photoSlotCount
        complete: summary.complete
        size: 46
    }
    ColumnLayout {
        Layout.minimumWidth: 80
        Layout.maximumWidth: 360
        spacing: 2

        Label {
            objectName: "patientTitle"
            Layout.fillWidth: true
            text: summary.title
            font.pixelSize: TextStyle.title2
            font.bold: true
            elide: Text.ElideRight
        }
        Label {
            objectName: "seriesProgress"
            visible: summary.hasSeries
            text: summary.complete ? qsTr("Complete series") : qsTr("%n photo(s) to go", "", summary.photosToGo)
            font.pixelSize: TextStyle.subheadline
            color: summary.complete ? Theme.complete : Theme.secondaryText
        }
        Label {
            objectName: "patientSubtitle"
            Layout.fillWidth: true
            visible: summary.subtitle !== ""
            text: summary.subtitle
            font.pixelSize: TextStyle.caption
            color: Theme.secondaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    SymbolButton {
        objectName: "editPatientButton"
        symbol: "pencil"
        tip: qsTr("Edit patient details")
        onClicked: header.state.editing = header.model.patients.selectedPatient
    }
    SymbolButton {
        objectName: "deletePatientButton"
        symbol: "trash"
        symbolColor: Theme.destructive
        tip: qsTr("Delete patient")
        onClicked: header.state.confirmingDelete = true
    }
    Item {
        Layout.fillWidth: true
    }
    StageBar {
        objectName: "stagePicker"
        Layout.maximumWidth: 420
        Layout.minimumWidth: 160
        stages: header.model.stages.displayStages
        value: header.model.stages.stage
        onChosen: stage => header.model.stages.stage = stage
    }
    SymbolButton {
        objectName: "addStageButton"
        symbol: "plus"
        tip: qsTr("Add a treatment stage (T3, T4…)")
        onClicked: header.model.stages.addStage()
    }
    PlainButton {
        objectName: "stageMenuButton"
        symbol: "ellipsis.circle"
        font.pixelSize: TextStyle.title2
        textColor: Theme.accent
        tip: qsTr("Rename or delete this stage")
        onClicked: stageMenu.popup(0, height)

        Menu {
            id: stageMenu
            objectName: "stageMenu"

            MenuItem {
                objectName: "renameStageItem"
                text: qsTr("Rename stage…")
                onTriggered: {
                    header.state.stageNewName = header.model.stages.stage
                    header.state.renamingStage = true
                }
            }
            // Only the added stages can be deleted; the item comes and goes with the stage.
            Instantiator {
                model: summary.stagePredefined ? 0 : 1
                delegate: MenuItem {
                    objectName: "deleteStageItem"
                    text: qsTr("Delete stage")
                    palette.text: Theme.destructive
                    palette.windowText: Theme.destructive
                    onTriggered: header.state.confirmingDeleteStage = true
                }
                onObjectAdded: (index, object) => stageMenu.addItem(object)
                onObjectRemoved: (index, object) => stageMenu.removeItem(object)
            }
        }
    }
}

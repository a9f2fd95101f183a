import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The selected patient's progress ring, name, progress and subtitle, the edit and delete
// buttons, and the stage bar with its menu. The stage bar goes on a row of its own below the
// patient when the two do not fit side by side.
GridLayout {
    id: header

    required property AppModel model
    required property WindowState state

    // Whether the stage bar fits beside the patient. Decided after the column's layout has
    // settled: a layout ignores its items moving between rows while it is still placing them.
    property bool oneRow: true

    function fit() {
        oneRow = width >= patient.implicitWidth + columnSpacing + stages.minimumWidth
    }

    onWidthChanged: Qt.callLater(fit)
    Component.onCompleted: Qt.callLater(fit)

    // The column's width decides whether the stage bar fits beside the patient.
    Layout.minimumWidth: stages.minimumWidth
    columns: 2
    columnSpacing: 14
    rowSpacing: 10

    PatientSummary {
        id: summary
        model: header.model
    }

    RowLayout {
        id: patient

        onImplicitWidthChanged: Qt.callLater(header.fit)

        Layout.row: 0
        Layout.column: 0
        Layout.columnSpan: header.oneRow ? 1 : 2
        // As wide as the patient's name needs; the stage bar takes the rest.
        Layout.fillWidth: false
        spacing: 14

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
    }
    RowLayout {
        id: stages

        // The stage bar at its narrowest (its strip scrolls) and the two buttons after it.
        readonly property real minimumWidth: stagePicker.Layout.minimumWidth + addStageButton.implicitWidth
                                             + stageMenuButton.implicitWidth + 2 * spacing

        Layout.row: header.oneRow ? 0 : 1
        Layout.column: header.oneRow ? 1 : 0
        Layout.columnSpan: header.oneRow ? 1 : 2
        Layout.fillWidth: true
        spacing: 14

        Item {
            Layout.fillWidth: true
        }
        StageBar {
            id: stagePicker
            objectName: "stagePicker"
            Layout.maximumWidth: 640
            Layout.minimumWidth: 160
            stages: header.model.stages.displayStages
            value: header.model.stages.stage
            onChosen: stage => header.model.stages.stage = stage
        }
        SymbolButton {
            id: addStageButton
            objectName: "addStageButton"
            symbol: "plus"
            tip: qsTr("Add a treatment stage (T3, T4…)")
            onClicked: header.model.stages.addStage()
        }
        PlainButton {
            id: stageMenuButton
            objectName: "stageMenuButton"
            symbol: "ellipsis.circle"
            font.pixelSize: TextStyle.title2
            textColor: Theme.accent
            tip: qsTr("Rename or delete this stage")
            onClicked: stageMenu.popup(0, height)

            FittingMenu {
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
}

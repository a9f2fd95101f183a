import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The compare sheet's content: the title, the stage choice of the before/after export, and a
// grid of every slot against every stage.
ColumnLayout {
    id: content

    required property AppModel model

    // The two stages the before/after export compares.
    property string beforeStage: "T0"
    property string afterStage: "T1"

    signal done()

    spacing: 12

    CompareGrid {
        id: grid
        model: content.model
    }

    RowLayout {
        Layout.fillWidth: true

        Label {
            objectName: "compareTitle"
            text: qsTr("Compare — ") + (content.model.patients.selectedPatient?.code ?? "")
            font.pixelSize: TextStyle.title2
            font.bold: true
        }
        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "doneButton"
            text: qsTr("Done")
            highlighted: true
            onClicked: content.done()
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Label {
            text: qsTr("Before/after:")
            font.pixelSize: TextStyle.subheadline
        }
        StagePicker {
            objectName: "beforePicker"
            Accessible.name: qsTr("Before")
            Layout.preferredWidth: 90
            stages: grid.stageChoices
            value: content.beforeStage
            onChosen: stage => content.beforeStage = stage
        }
        Icon {
            symbol: "arrow.right"
            color: Theme.secondaryText
        }
        StagePicker {
            objectName: "afterPicker"
            Accessible.name: qsTr("After")
            Layout.preferredWidth: 90
            stages: grid.stageChoices
            value: content.afterStage
            onChosen: stage => content.afterStage = stage
        }
        Button {
            objectName: "exportButton"
            Accessible.name: exportTitle.text
            contentItem: Row {
                spacing: 5

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "square.and.arrow.up"
                }
                Label {
                    id: exportTitle
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Export (branded)…")
                }
            }
            onClicked: content.model.exports.exportBeforeAfter(content.beforeStage, content.afterStage)
        }
        Item {
            Layout.fillWidth: true
        }
    }
    SettingsDivider {}

    ColumnLayout {
        objectName: "noPhotos"
        visible: grid.stages.length === 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 8

        Item {
            Layout.fillHeight: true
        }
        Icon {
            Layout.alignment: Qt.AlignHCenter
            symbol: "photo.on.rectangle"
            size: 40
            color: Theme.tertiaryText
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("No photos yet")
            font.pixelSize: TextStyle.title2
            font.bold: true
            color: Theme.secondaryText
        }
        Item {
            Layout.fillHeight: true
        }
    }
    TableView {
        id: table
        objectName: "compareTable"
        Accessible.role: Accessible.Table
        Accessible.name: qsTr("Photos by stage")
        visible: grid.stages.length > 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: grid
        clip: true
        topMargin: 4
        columnSpacing: 12
        rowSpacing: 10
        columnWidthProvider: column => column === 0 ? 110 : 150
        rowHeightProvider: row => row === 0 ? 20 : 112
        ScrollBar.vertical: ScrollBar {}
        ScrollBar.horizontal: ScrollBar {}

        delegate: CompareCell {
            appModel: content.model
        }
    }
}

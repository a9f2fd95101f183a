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
            stages: grid.stages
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
            stages: grid.stages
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
        visible: !grid.hasPhotos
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
    // The stage labels above and the slot names beside the photos stay in view while they scroll.
    GridLayout {
        id: table
        objectName: "compareGrid"
        visible: grid.hasPhotos
        Layout.fillWidth: true
        Layout.fillHeight: true
        columns: 2
        columnSpacing: grid.columnSpacing
        rowSpacing: 10

        readonly property size cellSize: grid.cellSize(width)

        Item {
            Layout.preferredWidth: grid.slotNameWidth
            Layout.preferredHeight: stageHeaders.height
        }
        HorizontalHeaderView {
            id: stageHeaders
            objectName: "stageHeaders"
            interactive: false
            Accessible.role: Accessible.Table
            Accessible.name: qsTr("Stages")
            Layout.fillWidth: true
            Layout.preferredHeight: 26
            syncView: photos
            rowHeightProvider: () => 26
            clip: true
            delegate: Label {
                required property string display
                objectName: "stageHeader"
                text: display
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: TextStyle.headline
                font.bold: true
            }
        }
        VerticalHeaderView {
            objectName: "slotHeaders"
            interactive: false
            Accessible.role: Accessible.Table
            Accessible.name: qsTr("Photo slots")
            Layout.preferredWidth: grid.slotNameWidth
            Layout.fillHeight: true
            syncView: photos
            clip: true
            delegate: Label {
                required property string display
                objectName: "slotHeader"
                width: grid.slotNameWidth
                text: display
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: TextStyle.caption
            }
        }
        TableView {
            id: photos
            objectName: "compareTable"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: grid
            clip: true
            columnSpacing: grid.columnSpacing
            rowSpacing: 10
            columnWidthProvider: () => table.cellSize.width
            rowHeightProvider: () => table.cellSize.height
            selectionModel: ItemSelectionModel {}
            keyNavigationEnabled: true
            activeFocusOnTab: true
            Accessible.role: Accessible.Table
            Accessible.name: qsTr("Photos by stage")
            ScrollBar.vertical: ScrollBar {}
            ScrollBar.horizontal: ScrollBar {}

            Connections {
                target: table
                function onCellSizeChanged() {
                    photos.forceLayout()
                }
            }
            // The keyboard starts at the first cell.
            onActiveFocusChanged: if (activeFocus && !selectionModel.hasSelection && currentRow < 0)
                                      selectionModel.setCurrentIndex(grid.index(0, 0), ItemSelectionModel.NoUpdate)
            Keys.onPressed: event => {
                if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                    return
                const current = grid.index(photos.currentRow, photos.currentColumn)
                const photo = grid.data(current, CompareGrid.PhotoRole)
                if (photo)
                    largeView.show(photo, grid.data(current, CompareGrid.StageRole),
                                   grid.data(current, CompareGrid.SlotNameRole))
                event.accepted = true
            }

            delegate: CompareCell {
                appModel: content.model
                thumbnailPixels: grid.thumbnailPixels
                onOpened: (photo, stage, slotName) => largeView.show(photo, stage, slotName)
            }
        }
    }
    ComparePhotoView {
        id: largeView
        objectName: "largeView"
        model: content.model
    }
}

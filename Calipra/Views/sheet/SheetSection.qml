import QtQuick
import QtQuick.Controls
import Calipra

// One region of the photo sheet: its title, then its slots in a grid of four equal columns, all
// of one photo height, at which the region's widest slot fills its column.
Column {
    id: section

    required property AppModel model
    required property SheetLayout layout
    required property SlotMenus menus
    required property SlotNavigation navigation
    required property SlotDrag drags
    required property string title
    // The raw value of the region whose slots the section shows.
    required property string region

    readonly property alias columns: grid.columns
    readonly property alias cellCount: cells.count
    readonly property real imageHeight: {
        // What the height depends on, so that the binding follows it.
        layout.cellWidth, layout.chosenHeight, layout.devicePixelRatio
        return layout.imageHeight(slotList.widestRatio)
    }

    function cellAt(index) {
        return cells.itemAt(index)
    }

    spacing: 8

    Row {
        spacing: 7

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 3
            height: 13
            radius: 2
            color: Theme.accent
        }
        Label {
            objectName: "sectionTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: section.title
            font.capitalization: Font.AllUppercase
            font.pixelSize: TextStyle.caption
            font.bold: true
            font.letterSpacing: 0.8
            color: Theme.secondaryText
        }
    }

    Grid {
        id: grid
        objectName: "slotGrid"

        width: parent.width
        columns: section.layout.columns
        columnSpacing: section.layout.columnSpacing
        rowSpacing: 14
        horizontalItemAlignment: Grid.AlignHCenter

        Repeater {
            id: cells
            objectName: "cells"
            model: SlotListModel {
                id: slotList
                model: section.model
                region: section.region
            }
            // The slot, its name, whether it is extraoral, its photo and its ratio come from the rows.
            delegate: SlotCell {
                width: section.layout.cellWidth
                imageHeight: section.imageHeight
                layout: section.layout
                model: section.model
                menus: section.menus
                navigation: section.navigation
                drags: section.drags
            }
        }
    }
}

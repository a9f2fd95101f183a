import QtQuick
import QtQuick.Controls
import Calipra

// The photo sheet of the selected patient at the current stage: one cell per slot in the
// extraoral, intraoral and X-ray sections, then the Unsorted tray. Files and folders dropped
// anywhere on it are imported; a folder import covers it with its progress. It is as tall as its
// content: the patient detail scrolls it with the header above it.
Item {
    id: sheet

    implicitHeight: content.implicitHeight

    required property AppModel model

    readonly property SheetListing listing: SheetListing {}
    readonly property bool sheetTargeted: sheetDrop.containsDrag

    function focusFirstSlot() {
        slotNavigation.focusFirst()
    }

    PhotoDropArea {
        id: sheetDrop
        objectName: "sheetDrop"
        anchors.fill: parent
        model: sheet.model
        enabled: !sheet.model.imports.bulkProgress
    }

    Column {
        id: content
        width: sheet.width
        spacing: 20

        Rectangle {
            objectName: "damagedListBanner"
            visible: sheet.model.photos.seriesDamage !== ""
            width: content.width
            height: visible ? damageText.implicitHeight + 16 : 0
            radius: 6
            color: Qt.rgba(Theme.destructive.r, Theme.destructive.g, Theme.destructive.b, 0.12)
            border.color: Theme.destructive
            Label {
                id: damageText
                anchors.fill: parent
                anchors.margins: 8
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                text: sheet.model.photos.seriesDamage
            }
        }

        Repeater {
            id: sectionRepeater
            model: sheet.listing.sections
            delegate: SheetSection {
                required property var modelData
                required property int index
                objectName: "section" + index
                width: content.width
                model: sheet.model
                menus: slotMenus
                navigation: slotNavigation
                drags: slotDrag
                title: modelData.title
                region: modelData.region
            }
        }
        UnsortedTray {
            objectName: "unsortedTray"
            visible: photos.count > 0
            width: content.width
            model: sheet.model
            listing: sheet.listing
            photos: UnsortedPhotoListModel {
                model: sheet.model
            }
        }
    }

    Rectangle {
        objectName: "dropOutline"
        anchors.fill: parent
        visible: sheet.sheetTargeted
        radius: 10
        color: "transparent"
        border.color: Theme.accent
        border.width: 2
    }

    SlotDrag {
        id: slotDrag
        objectName: "slotDrag"
        anchors.fill: parent
        model: sheet.model
        navigation: slotNavigation
    }

    WorkProgressOverlay {
        objectName: "importProgress"
        anchors.fill: parent
        visible: !!sheet.model.imports.bulkProgress
        done: sheet.model.imports.bulkProgress ? sheet.model.imports.bulkProgress.done : 0
        total: sheet.model.imports.bulkProgress ? sheet.model.imports.bulkProgress.total : 0
    }

    SlotMenus {
        id: slotMenus
        model: sheet.model
    }
    SlotNavigation {
        id: slotNavigation
        sections: sectionRepeater
    }
}

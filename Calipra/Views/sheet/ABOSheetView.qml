import QtQuick
import QtQuick.Controls
import Calipra

// The photo sheet of the selected patient at the current stage: the photo size, then one cell per
// slot in the extraoral, intraoral and X-ray sections, whose photos grow with the sheet's width,
// and the Unsorted tray beside the slots where there is room, else above them; while it holds
// photos it stays in view as the sheet scrolls, so that they are seen. Files and folders dropped anywhere on it are imported; a folder import
// covers it with its progress. It is as tall as its content: the patient detail scrolls it with
// the header above it.
Item {
    id: sheet

    implicitHeight: content.implicitHeight

    required property AppModel model
    // The top of the part of the sheet in view, in the sheet's own coordinates.
    property real viewTop: 0

    readonly property SheetListing listing: SheetListing {}
    readonly property bool sheetTargeted: sheetDrop.containsDrag
    readonly property SheetLayout layout: SheetLayout {
        width: sheet.width
        chosenHeight: sheet.model.settings.slotPhotoHeight
        devicePixelRatio: sheet.Screen.devicePixelRatio
        trayShown: unsortedPhotos.count > 0
    }

    UnsortedPhotoListModel {
        id: unsortedPhotos
        model: sheet.model
    }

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

        SheetToolbar {
            objectName: "sheetToolbar"
            width: content.width
            model: sheet.model
        }

        Item {
            id: slotsArea
            width: content.width
            height: sheet.layout.trayBeside ? Math.max(sections.height, tray.height)
                                            : sections.y + sections.height

            Rectangle {
                objectName: "pinnedTrayBackground"
                z: 1
                visible: tray.visible && tray.y > 0
                x: tray.x - 8
                y: tray.y - 8
                width: tray.width + 16
                height: tray.height + 16
                radius: 8
                color: Theme.surface
                border.color: Theme.hairline
            }
            UnsortedTray {
                id: tray
                objectName: "unsortedTray"
                z: 1
                visible: sheet.layout.trayShown
                x: sheet.layout.trayBeside ? sheet.layout.slotsWidth + sheet.layout.trayGap : 0
                // Pinned just below the top of the view once that has scrolled past its place, within
                // the slots.
                y: Math.max(0, Math.min(sheet.viewTop - content.y - slotsArea.y + 8, slotsArea.height - height))
                width: sheet.layout.trayBeside ? sheet.layout.trayWidth : content.width
                beside: sheet.layout.trayBeside
                model: sheet.model
                listing: sheet.listing
                photos: unsortedPhotos
            }
            Column {
                id: sections
                objectName: "sections"
                y: tray.visible && !sheet.layout.trayBeside ? tray.height + content.spacing : 0
                width: sheet.layout.slotsWidth
                spacing: content.spacing

                Repeater {
                    id: sectionRepeater
                    model: sheet.listing.sections
                    delegate: SheetSection {
                        required property var modelData
                        required property int index
                        objectName: "section" + index
                        width: sections.width
                        model: sheet.model
                        layout: sheet.layout
                        menus: slotMenus
                        navigation: slotNavigation
                        drags: slotDrag
                        title: modelData.title
                        region: modelData.region
                    }
                }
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

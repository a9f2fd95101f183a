import QtQuick
import QtQuick.Controls
import Calipra

// One slot of the photo sheet: its photo, or a placeholder while it is empty or loading, above
// the slot's name. Clicks, drops and the context menu act on this slot; the photo viewer and
// the crop editor open as sheets from here. A filled slot's photo can be dragged onto another slot. From the keyboard, Tab and the arrow keys reach it,
// Enter or Space act as a click (a filled slot opens the viewer) and the menu key opens its menu.
Item {
    id: cell

    required property AppModel model
    required property SheetLayout layout
    // The height of the photo area, which the cells of a section share.
    required property real imageHeight
    required property SlotMenus menus
    required property SlotNavigation navigation
    required property SlotDrag drags
    // The slot's raw value and localized name.
    required property string slot
    required property string name
    required property bool extraoral
    // The series' photo value for the slot, or null while it is empty.
    required property var record
    // The slot's display aspect, width / height.
    required property real ratio

    property bool showCropEditor: false
    property bool showViewer: false

    readonly property bool filled: !!record
    readonly property bool targeted: cellDrop.containsDrag || drags.targetSlot === slot
    readonly property bool dragged: drags.sourceSlot === slot
    readonly property bool selected: model.photos.selectedSlots.indexOf(slot) >= 0

    implicitHeight: content.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.description: filled ? qsTr("Photo") : qsTr("Click or drop")

    // Fire and forget: the pictures and reports reach the cell through the model's caches.
    function requestImages() {
        if (!record)
            return
        model.images.requestThumbnail(record, photo.thumbnailPixels)
        model.images.requestQuality(record)
    }

    function click() {
        if (model.photos.selectionMode) {
            if (filled)
                model.photos.toggleSelection(slot)
        } else if (!filled) {
            model.imports.importPhoto(slot)
        }
    }

    function openViewer() {
        if (filled && !model.photos.selectionMode)
            showViewer = true
    }

    function openMenu(position) {
        if (!model.photos.selectionMode)
            menus.openFor(cell, position)
    }

    onRecordChanged: requestImages()
    Component.onCompleted: requestImages()

    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_Left:
        case Qt.Key_Right:
        case Qt.Key_Up:
        case Qt.Key_Down:
            event.accepted = navigation.move(cell, event.key)
            return
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space:
            if (filled && !model.photos.selectionMode)
                openViewer()
            else
                click()
            event.accepted = true
            return
        case Qt.Key_Menu:
            openMenu(Qt.point(imageArea.width / 2, imageArea.height / 2))
            event.accepted = true
            return
        case Qt.Key_F10:
            if (event.modifiers & Qt.ShiftModifier) {
                openMenu(Qt.point(imageArea.width / 2, imageArea.height / 2))
                event.accepted = true
            }
            return
        }
    }

    Column {
        id: content
        width: parent.width
        spacing: 6

        Item {
            id: imageArea
            width: parent.width
            height: cell.imageHeight
            opacity: cell.dragged ? 0.4 : 1

            SlotPlaceholder {
                objectName: "placeholder"
                anchors.fill: parent
                visible: !photo.loaded
                slot: cell.slot
                ratio: cell.ratio
                filled: cell.filled
                targeted: cell.targeted
                guideColor: cell.model.settings.guideColor
            }
            Rectangle {
                objectName: "focusMark"
                z: 1
                anchors.fill: parent
                anchors.margins: -4
                visible: cell.activeFocus
                radius: 13
                color: "transparent"
                border.color: Theme.accent
                border.width: 2.5
            }
            SlotPhoto {
                id: photo
                objectName: "photo"
                anchors.fill: parent
                visible: loaded
                model: cell.model
                layout: cell.layout
                record: cell.record
                targeted: cell.targeted
                selected: cell.selected
            }
        }
        Label {
            objectName: "slotName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: cell.name
            // A long name in a narrow column takes a second line rather than being cut.
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
            font.pixelSize: TextStyle.caption
            font.weight: cell.filled ? Font.Medium : Font.Normal
        }
    }

    MouseArea {
        objectName: "clickArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        // A drag moves the photo, never the scrolling sheet.
        preventStealing: true

        property point pressedAt

        onPressed: mouse => pressedAt = Qt.point(mouse.x, mouse.y)
        onPositionChanged: mouse => {
            if (!(mouse.buttons & Qt.LeftButton))
                return
            if (!cell.drags.active && cell.filled && !cell.model.photos.selectionMode
                    && Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) >= Qt.styleHints.startDragDistance)
                cell.drags.begin(cell)
            if (cell.dragged)
                cell.drags.moveTo(cell, Qt.point(mouse.x, mouse.y))
        }
        onReleased: {
            if (cell.dragged)
                cell.drags.finish()
        }
        onCanceled: {
            if (cell.dragged)
                cell.drags.cancel()
        }
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                cell.openMenu()
            else
                cell.click()
        }
        onDoubleClicked: mouse => {
            if (mouse.button === Qt.LeftButton)
                cell.openViewer()
        }
    }

    PhotoDropArea {
        id: cellDrop
        anchors.fill: parent
        model: cell.model
        slot: cell.slot
        enabled: !cell.model.imports.bulkProgress
        onReplaceRequested: fileName => cell.menus.askToReplaceWithDrop(cell, cellDrop, fileName)
    }

    Loader {
        objectName: "viewerLoader"
        active: cell.showViewer
        sourceComponent: PhotoViewer {
            id: viewer
            model: cell.model
            slot: cell.slot
            shown: true
            // The keyboard goes on from the photo last shown.
            onDismissed: {
                const shownLast = viewer.slot
                cell.showViewer = false
                cell.navigation.focusSlot(shownLast)
            }
        }
    }
    Loader {
        objectName: "cropEditorLoader"
        active: cell.showCropEditor
        sourceComponent: CropEditorView {
            model: cell.model
            slot: cell.slot
            slotName: cell.name
            photo: cell.record
            shown: true
            onDismissed: cell.showCropEditor = false
        }
    }
}

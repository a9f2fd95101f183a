import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The selected patient: header with the stages, the action bar and the photo sheet, scrolling
// together. Another patient is shown from the top.
ScrollView {
    id: detail

    required property AppModel model
    required property WindowState state

    contentWidth: availableWidth
    ScrollBar.vertical.policy: ScrollBar.AlwaysOn

    function focusSheet() {
        sheet.focusFirstSlot()
    }

    // Scrolls an item that gets the keyboard focus (a slot reached with Tab or the arrows) into view.
    function reveal(item) {
        const flickable = contentItem
        for (let ancestor = item; ancestor !== flickable.contentItem; ancestor = ancestor.parent) {
            if (!ancestor)
                return
        }
        const box = item.mapToItem(flickable.contentItem, 0, 0, item.width, item.height)
        if (box.y < flickable.contentY)
            flickable.contentY = box.y
        else if (box.y + box.height > flickable.contentY + flickable.height)
            flickable.contentY = Math.min(box.y, box.y + box.height - flickable.height)
    }

    Connections {
        target: detail.model.patients
        function onSelectedPatientIDChanged() {
            detail.contentItem.contentY = 0
        }
    }
    Connections {
        target: detail.Window.window
        function onActiveFocusItemChanged() {
            if (detail.Window.activeFocusItem)
                detail.reveal(detail.Window.activeFocusItem)
        }
    }

    ColumnLayout {
        width: detail.availableWidth
        spacing: 16

        PatientHeader {
            objectName: "patientHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 20
            model: detail.model
            state: detail.state
        }
        MainActionBar {
            objectName: "mainActionBar"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            visible: !detail.model.photos.selectionMode
            model: detail.model
            state: detail.state
        }
        PhotoBatchBar {
            objectName: "photoBatchBar"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            visible: detail.model.photos.selectionMode
            model: detail.model
        }
        ABOSheetView {
            id: sheet
            objectName: "photoSheet"
            viewTop: detail.contentItem.contentY - y
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
            model: detail.model
        }
    }
}

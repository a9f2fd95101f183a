import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// "PATIENTS" with the multi-selection count and Cancel, or Select all and the trash button.
RowLayout {
    id: header

    required property AppModel model
    required property WindowState state

    readonly property int selectedCount: model.patients.selectedPatientIDs.length

    spacing: 6

    Label {
        text: qsTr("PATIENTS")
        font.pixelSize: TextStyle.caption2
        font.bold: true
        color: Theme.secondaryText
    }
    Item {
        Layout.fillWidth: true
    }
    Label {
        objectName: "selectedCount"
        visible: header.selectedCount > 0
        text: qsTr("%1 selected").arg(header.selectedCount)
        font.pixelSize: TextStyle.caption2
        color: Theme.accent
    }
    PlainButton {
        objectName: "cancelSelectionButton"
        visible: header.selectedCount > 0
        text: qsTr("Cancel")
        font.pixelSize: TextStyle.caption2
        font.bold: true
        textColor: Theme.accent
        onClicked: header.model.patients.clearPatientSelection()
    }
    PlainButton {
        objectName: "selectAllButton"
        visible: header.selectedCount === 0
        text: qsTr("Select all")
        font.pixelSize: TextStyle.caption2
        onClicked: header.model.patients.selectAllPatients()
    }
    PlainButton {
        objectName: "trashButton"
        visible: header.selectedCount === 0 && header.model.trash.count >= 1
        text: header.model.trash.count
        symbol: "trash"
        font.pixelSize: TextStyle.caption2
        textColor: Theme.secondaryText
        tip: qsTr("Trash (%1)").arg(header.model.trash.count)
        // The title is only the count.
        Accessible.name: tip
        onClicked: header.state.showTrash = true
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The clinic switcher at the top of the sidebar. With the keyboard focus, Space, Enter or Down
// opens its menu.
Item {
    id: clinicMenu

    // Every clinic, oldest first.
    required property ClinicListModel clinics
    // The active clinic's value, or null.
    required property var activeClinic
    required property WindowState state

    readonly property string activeName: activeClinic ? activeClinic.name : ""

    signal clinicChosen(string id)

    implicitHeight: face.implicitHeight
    implicitWidth: face.implicitWidth
    activeFocusOnTab: true
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: qsTr("Clinic: %1").arg(clinicName.text)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Down) {
            menu.popup(0, face.height)
            event.accepted = true
        }
    }

    Rectangle {
        id: face
        anchors.fill: parent
        implicitHeight: faceRow.implicitHeight + 12
        implicitWidth: faceRow.implicitWidth + 20
        radius: 8
        color: Theme.surface
        border.color: clinicMenu.activeFocus ? Theme.accent : Theme.hairline
        border.width: clinicMenu.activeFocus ? 2 : 1

        RowLayout {
            id: faceRow
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 8

            Icon {
                symbol: "building.2"
                size: 14
                color: Theme.accent
            }
            Label {
                id: clinicName
                objectName: "clinicName"
                Layout.fillWidth: true
                Layout.minimumWidth: 4
                text: clinicMenu.activeName !== "" ? clinicMenu.activeName : "—"
                font.pixelSize: 13
                font.weight: Font.Medium
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Icon {
                symbol: "chevron.down"
                size: 12
                color: Theme.secondaryText
            }
        }

        MouseArea {
            objectName: "clinicMenuFace"
            anchors.fill: parent
            onClicked: menu.popup(0, face.height)
        }
    }

    FittingMenu {
        id: menu
        objectName: "clinicMenu"

        Instantiator {
            model: clinicMenu.clinics
            delegate: IconMenuItem {
                required property string clinicID
                required property string name
                required property bool active
                text: name
                symbol: active ? "checkmark" : "building.2"
                onTriggered: clinicMenu.clinicChosen(clinicID)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
        MenuSeparator {}
        IconMenuItem {
            objectName: "addClinicItem"
            text: qsTr("Add clinic…")
            symbol: "plus"
            onTriggered: {
                clinicMenu.state.newClinicName = ""
                clinicMenu.state.showAddClinic = true
            }
        }
        IconMenuItem {
            objectName: "renameClinicItem"
            text: qsTr("Rename clinic…")
            symbol: "pencil"
            onTriggered: {
                clinicMenu.state.clinicRenameName = clinicMenu.activeName
                clinicMenu.state.renamingClinic = true
            }
        }
        IconMenuItem {
            objectName: "deleteClinicItem"
            text: qsTr("Delete clinic")
            symbol: "trash"
            destructive: true
            visible: clinicMenu.clinics.count >= 2
            height: visible ? implicitHeight : 0
            onTriggered: clinicMenu.state.confirmingDeleteClinic = true
        }
    }
}

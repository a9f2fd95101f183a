import QtQuick
import QtQuick.Controls
import Calipra

// The group choices shared by the row menu and the multi-selection bar: each existing group,
// a new group, or out of any group.
FittingMenu {
    id: menu

    required property var groups

    signal groupChosen(string name)
    signal newGroupRequested()
    signal removeRequested()

    Instantiator {
        model: menu.groups
        delegate: MenuItem {
            required property string modelData
            text: modelData
            onTriggered: menu.groupChosen(modelData)
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
    MenuSeparator {
        visible: menu.groups.length > 0
        height: visible ? implicitHeight : 0
    }
    MenuItem {
        text: qsTr("New group…")
        onTriggered: menu.newGroupRequested()
    }
    MenuItem {
        text: qsTr("Remove from group")
        onTriggered: menu.removeRequested()
    }
}

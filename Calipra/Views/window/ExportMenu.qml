import QtQuick
import QtQuick.Controls
import Calipra

// Every kind of export the model's table offers in the menu, for the selected patient's series,
// plus the encrypted backup of the whole library.
FittingMenu {
    id: menu

    required property AppModel model
    // Shown beside the printed kind; the bar owning the menu carries the shortcut itself.
    required property string printShortcutText

    Component {
        id: kindItem

        ShortcutMenuItem {
            required property string name
            required property bool printed

            shortcutText: printed ? menu.printShortcutText : ""
            onTriggered: menu.model.exports.startExport(name)
        }
    }
    Component {
        id: separator

        MenuSeparator {}
    }

    // The kinds go above the backup items, in the table's order.
    Component.onCompleted: {
        let index = 0
        for (const kind of menu.model.exports.exportMenu) {
            if (kind.startsGroup)
                menu.insertItem(index++, separator.createObject(menu.contentItem))
            menu.insertItem(index++, kindItem.createObject(menu.contentItem, {
                objectName: "export-" + kind.name, text: kind.text, name: kind.name, printed: kind.printed }))
        }
    }

    MenuItem {
        objectName: "encryptedBackupItem"
        text: qsTr("Encrypted backup…")
        onTriggered: menu.model.backup.exportEncryptedBackup()
    }
    MenuItem {
        objectName: "restoreBackupItem"
        text: qsTr("Restore backup…")
        onTriggered: menu.model.backup.restoreEncryptedBackup()
    }
}

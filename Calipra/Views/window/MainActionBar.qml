import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The patient's actions: import, anonymise, compare, present, photo selection and exports.
RowLayout {
    id: bar

    required property AppModel model
    required property WindowState state

    spacing: 10

    Shortcut {
        id: printShortcut
        sequence: StandardKey.Print
        enabled: bar.visible
        onActivated: bar.model.exports.printABO()
    }
    // Full screen is the presentation's; once it shows, F11 is its own.
    Shortcut {
        objectName: "presentShortcut"
        sequence: "F11"
        enabled: bar.visible && !bar.state.showPresent
        onActivated: bar.state.showPresent = true
    }

    SymbolButton {
        objectName: "autoSortButton"
        text: qsTr("Import & auto-sort…")
        symbol: "wand.and.stars"
        tip: qsTr("Pick several photos — Calipra detects each type and places it in the right slot. Or just drag photos onto the sheet.")
        onClicked: bar.model.imports.autoSortImport()
    }
    SymbolButton {
        objectName: "anonymiseButton"
        text: qsTr("Anonymise faces")
        symbol: "eye.slash"
        onClicked: bar.model.photos.anonymiseFaces()
    }
    SymbolButton {
        objectName: "compareButton"
        text: qsTr("Compare")
        symbol: "rectangle.split.2x1"
        onClicked: bar.state.showCompare = true
    }
    SymbolButton {
        objectName: "presentButton"
        text: qsTr("Present")
        symbol: "slider.horizontal.below.rectangle"
        tip: qsTr("Chairside before/after: a full-screen slider to show the patient their progress")
        onClicked: bar.state.showPresent = true
    }
    SymbolButton {
        objectName: "selectPhotosButton"
        text: qsTr("Select…")
        symbol: "checkmark.circle"
        tip: qsTr("Select several photos and rotate/flip them together")
        onClicked: bar.model.photos.selectionMode = true
    }
    Item {
        Layout.fillWidth: true
    }
    SymbolButton {
        objectName: "exportButton"
        Layout.preferredWidth: 120
        text: qsTr("Export")
        symbol: "square.and.arrow.up"
        onClicked: exportMenu.popup(0, height)

        ExportMenu {
            id: exportMenu
            objectName: "exportMenu"
            model: bar.model
            printShortcutText: printShortcut.nativeText
        }
    }
}

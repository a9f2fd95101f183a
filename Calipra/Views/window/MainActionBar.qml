import QtQuick
import QtQuick.Controls
import Calipra

// The patient's actions: import, anonymise, compare, present, photo selection and exports.
// Export always shows; the actions that do not fit before it, the last first, move into the
// "…" menu beside it, so that none leaves the window in any language or at any width.
Item {
    id: bar

    required property AppModel model
    required property WindowState state

    // The action buttons in their order.
    readonly property var actionButtons: [autoSortButton, anonymiseButton, compareButton, presentButton, selectPhotosButton]
    // How many of them, from the first, the bar has room for.
    readonly property int fittingCount: {
        const buttons = actionButtons
        let needed = 0
        for (const button of buttons)
            needed += button.implicitWidth + spacing
        if (needed + exportButton.width <= width)
            return buttons.length
        let room = width - trailing.spacing - exportButton.width - overflowButton.implicitWidth
        for (let index = 0; index < buttons.length; ++index) {
            room -= buttons[index].implicitWidth + spacing
            if (room < 0)
                return index
        }
        return buttons.length
    }
    readonly property var overflowingButtons: actionButtons.slice(fittingCount)
    readonly property real spacing: 10

    // Positioned rows rather than a layout: which buttons show follows the bar's width, and the
    // bar's least width never follows the buttons.
    implicitWidth: trailing.implicitWidth
    implicitHeight: Math.max(actions.implicitHeight, trailing.implicitHeight)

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

    Row {
        id: actions
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: bar.spacing

        SymbolButton {
            id: autoSortButton
            objectName: "autoSortButton"
            visible: bar.fittingCount > 0
            text: qsTr("Import & auto-sort…")
            symbol: "wand.and.stars"
            tip: qsTr("Pick several photos — Calipra detects each type and places it in the right slot. Or just drag photos onto the sheet.")
            onClicked: bar.model.imports.autoSortImport()
        }
        SymbolButton {
            id: anonymiseButton
            objectName: "anonymiseButton"
            visible: bar.fittingCount > 1
            text: qsTr("Anonymise faces")
            symbol: "eye.slash"
            onClicked: bar.model.photos.anonymiseFaces()
        }
        SymbolButton {
            id: compareButton
            objectName: "compareButton"
            visible: bar.fittingCount > 2
            text: qsTr("Compare")
            symbol: "rectangle.split.2x1"
            onClicked: bar.state.showCompare = true
        }
        SymbolButton {
            id: presentButton
            objectName: "presentButton"
            visible: bar.fittingCount > 3
            text: qsTr("Present")
            symbol: "slider.horizontal.below.rectangle"
            tip: qsTr("Chairside before/after: a full-screen slider to show the patient their progress")
            onClicked: bar.state.showPresent = true
        }
        SymbolButton {
            id: selectPhotosButton
            objectName: "selectPhotosButton"
            visible: bar.fittingCount > 4
            text: qsTr("Select…")
            symbol: "checkmark.circle"
            tip: qsTr("Select several photos and rotate/flip them together")
            onClicked: bar.model.photos.selectionMode = true
        }
    }
    Row {
        id: trailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: bar.spacing

        SymbolButton {
            id: exportButton
            objectName: "exportButton"
            width: Math.max(120, implicitWidth)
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
        SymbolButton {
            id: overflowButton
            objectName: "actionOverflowButton"
            visible: bar.overflowingButtons.length > 0
            symbol: "ellipsis.circle"
            tip: qsTr("More actions")
            onClicked: overflowMenu.popup(0, height)

            FittingMenu {
                id: overflowMenu
                objectName: "actionOverflowMenu"

                Instantiator {
                    model: bar.overflowingButtons
                    delegate: MenuItem {
                        required property Item modelData
                        objectName: "overflow-" + modelData.objectName
                        text: modelData.text
                        onTriggered: modelData.clicked()
                    }
                    onObjectAdded: (index, object) => overflowMenu.insertItem(index, object)
                    onObjectRemoved: (index, object) => overflowMenu.removeItem(object)
                }
            }
        }
    }
}

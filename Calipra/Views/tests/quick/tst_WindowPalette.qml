import QtQuick
import QtQuick.Controls
import QtTest
import Calipra
import CalipraTest

Item {
    id: root

    Component {
        id: windowComponent
        Main {}
    }

    TestCase {
        name: "WindowPalette"
        when: windowShown

        function menuItem(menu, text) {
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i)
                if (item && item.text === text)
                    return item
            }
            fail("no item " + text)
        }

        // What cannot be chosen looks it: a disabled item's title takes the faint colour, an
        // enabled one's the text colour.
        function test_disabledMenuItemsAreGreyed() {
            const prompter = TestLibrary.createPrompter()
            const window = createTemporaryObject(windowComponent, root, {
                model: TestLibrary.createModelAskingThrough(prompter), updater: TestLibrary.createUpdater(),
                prompter: prompter })
            verify(window)
            const help = window.menuBar.menus[window.menuBar.menus.length - 1]
            const disabled = menuItem(help, "Check for Updates…")
            const enabled = menuItem(help, "About Calipra")
            verify(!disabled.enabled)
            verify(enabled.enabled)
            compare(disabled.palette.text, Theme.tertiaryText)
            compare(enabled.palette.text, Theme.primaryText)
            verify(!Qt.colorEqual(disabled.palette.text, enabled.palette.text))
        }
    }
}

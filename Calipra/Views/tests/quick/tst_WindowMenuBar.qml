import QtQuick
import QtTest
import Calipra
import CalipraTest

Item {
    id: root
    width: 600
    height: 400

    Component {
        id: barComponent
        WindowMenuBar {
            width: root.width
        }
    }

    TestCase {
        name: "WindowMenuBar"
        when: windowShown

        // The item of the open menu whose title is the text, mnemonic marks aside.
        function menuItem(menu, text) {
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i)
                if (item.text && item.text.replace("&", "") === text)
                    return item
            }
            fail("no item " + text)
        }

        function test_itemsShowTheirShortcuts_data() {
            return [
                { tag: "new patient", menu: 0, item: "New Patient", keys: "Ctrl+N" },
                { tag: "import folder", menu: 0, item: "Import Folder…", keys: "Ctrl+Shift+O" },
                { tag: "about has none", menu: 1, item: "About Calipra", keys: "" },
            ]
        }

        function test_itemsShowTheirShortcuts(data) {
            const bar = createTemporaryObject(barComponent, root, {
                model: TestLibrary.createModel(),
                updater: TestLibrary.createUpdater(),
            })
            verify(bar)
            const menu = bar.menuAt(data.menu)
            menu.open()
            tryCompare(menu, "opened", true)
            const item = menuItem(menu, data.item)
            const label = findChild(item, "shortcutLabel")
            verify(label)
            compare(label.visible, data.keys !== "")
            compare(label.text, data.keys)
            // The keys sit right of the title, inside the item.
            if (data.keys !== "")
                verify(label.mapToItem(item, 0, 0).x + label.width <= item.width)
            menu.close()
        }
    }
}

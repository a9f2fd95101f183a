import QtQuick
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
        name: "WindowSheets"
        when: windowShown

        function test_flagsOpenTheComparisonSheetsAndClosingClearsThem_data() {
            return [
                { tag: "compare", flag: "showCompare", sheet: "compareSheet" },
                { tag: "present", flag: "showPresent", sheet: "chairsideSheet" },
            ]
        }

        function test_flagsOpenTheComparisonSheetsAndClosingClearsThem(data) {
            const window = createTemporaryObject(windowComponent, root, {
                model: TestLibrary.createModel(),
                updater: TestLibrary.createUpdater(),
                prompter: TestLibrary.createPrompter(),
            })
            verify(window)
            const sheet = findChild(window.contentItem.parent, data.sheet)
            verify(sheet, data.sheet)
            window.windowState[data.flag] = true
            tryCompare(sheet, "opened", true)
            sheet.close()
            tryCompare(window.windowState, data.flag, false)
        }
    }
}

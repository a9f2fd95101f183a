import QtQuick
import QtTest
import Calipra
import CalipraTest

Item {
    id: root
    width: 280
    height: 700

    Component {
        id: stateComponent
        WindowState {}
    }
    Component {
        id: listingComponent
        SidebarListing {}
    }
    Component {
        id: signalSpy
        SignalSpy {}
    }
    Component {
        id: sidebarComponent
        Sidebar {
            anchors.fill: parent
        }
    }

    TestCase {
        id: testCase
        name: "Sidebar"
        when: windowShown

        property var model
        property var state
        property var sidebar

        property var listing

        function init() {
            model = TestLibrary.createModel()
            verify(model)
            state = stateComponent.createObject(root)
            listing = listingComponent.createObject(root, { model: model })
            listing.search = Qt.binding(() => state.patientSearch)
            sidebar = sidebarComponent.createObject(root, { model: model, state: state, listing: listing })
            verify(sidebar)
        }

        // The sidebar goes first, so nothing it binds to disappears under it.
        function cleanup() {
            sidebar.destroy()
            listing.destroy()
            state.destroy()
            wait(0)
        }

        function addPatients(codes) {
            const ids = {}
            for (const code of codes) {
                model.patients.addPatient(code)
                ids[code] = model.patients.selectedPatientID
            }
            return ids
        }

        // The rows and group headers on screen, top to bottom, by their text.
        function rowTitles() {
            return visibleItems("title").map(item => item.text)
        }
        function sectionTitles() {
            return visibleItems("sectionTitle").map(item => item.text)
        }
        function visibleItems(name) {
            waitForRendering(sidebar)
            const found = []
            collect(findChild(sidebar, "patientList"), name, found)
            found.sort((a, b) => a.mapToItem(root, 0, 0).y - b.mapToItem(root, 0, 0).y)
            return found
        }
        function collect(item, name, found) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (!child.visible)
                    continue
                if (child.objectName === name && found.indexOf(child) < 0)
                    found.push(child)
                collect(child, name, found)
            }
            if (item.contentItem && item.contentItem !== item)
                collect(item.contentItem, name, found)
        }
        function row(title) {
            const label = visibleItems("title").find(item => item.text === title)
            verify(label, "row " + title)
            return label.parent.parent
        }

        function test_listsThePatientsInTheirOrder() {
            addPatients(["CASE-1", "CASE-2", "CASE-3"])
            compare(rowTitles(), ["CASE-1", "CASE-2", "CASE-3"])
            compare(sectionTitles(), [])
        }

        function test_searchFilters_data() {
            return [
                { tag: "only spaces shows all", search: "   ", titles: ["alpha-1", "Beta-2", "gamma-3"] },
                { tag: "case-insensitive", search: "BETA", titles: ["Beta-2"] },
                { tag: "anywhere in the code", search: "a-", titles: ["alpha-1", "Beta-2", "gamma-3"] },
                { tag: "no match", search: "zz", titles: [] },
            ]
        }

        function test_searchFilters(data) {
            addPatients(["alpha-1", "Beta-2", "gamma-3"])
            state.patientSearch = data.search
            compare(rowTitles(), data.titles)
        }

        function test_clearingTheSearch() {
            addPatients(["alpha-1", "Beta-2"])
            const field = findChild(sidebar, "searchField")
            mouseClick(field)
            keyClick(Qt.Key_B)
            compare(state.patientSearch, "b")
            compare(rowTitles(), ["Beta-2"])
            mouseClick(findChild(sidebar, "clearSearchButton"))
            compare(state.patientSearch, "")
            compare(rowTitles(), ["alpha-1", "Beta-2"])
        }

        function test_groupsWithUngroupedLastAndCollapsedHeadersKeepCounts() {
            const ids = addPatients(["P1", "P2", "P3", "P4"])
            model.patients.assignGroup("zeta", sidebar.listing.targetIDs(ids["P2"]))
            model.patients.assignGroup("Alpha", sidebar.listing.targetIDs(ids["P4"]))
            TestLibrary.addSeries(model, ids["P2"], "T0", 10)
            compare(sectionTitles(), ["Alpha", "zeta", "Ungrouped"])
            compare(rowTitles(), ["P4", "P2", "P1", "P3"])

            state.toggleCollapsed("zeta")
            compare(sectionTitles(), ["Alpha", "zeta", "Ungrouped"])
            compare(rowTitles(), ["P4", "P1", "P3"])
            const counts = visibleItems("sectionCount").map(item => item.text)
            compare(counts, ["1", "1", "2"])
            const complete = visibleItems("sectionComplete").map(item => item.text)
            compare(complete, ["1 ✓"])
        }

        function test_clickingAGroupHeaderCollapsesIt() {
            const ids = addPatients(["P1", "P2"])
            model.patients.assignGroup("Kids", sidebar.listing.targetIDs(ids["P1"]))
            const header = visibleItems("sectionTitle")[0]
            mouseClick(header)
            compare(state.collapsedGroups, ["Kids"])
            compare(rowTitles(), ["P2"])
            mouseClick(visibleItems("sectionTitle")[0])
            compare(state.collapsedGroups, [])
        }

        function test_modifierClicksSelectThroughTheModel() {
            const ids = addPatients(["A", "B", "C", "D"])
            mouseClick(row("A"))
            compare(model.patients.selectedPatientID, ids["A"])
            compare(model.patients.selectedPatientIDs, [])

            mouseClick(row("C"), 5, 5, Qt.LeftButton, Qt.ControlModifier)
            compare(model.patients.selectedPatientIDs.slice().sort(), [ids["A"], ids["C"]].sort())
            verify(findChild(sidebar, "multiSelectionBar").visible)
            compare(findChild(sidebar, "multiCount").text, "2")

            mouseClick(row("D"), 5, 5, Qt.LeftButton, Qt.ShiftModifier)
            compare(model.patients.selectedPatientIDs.slice().sort(), [ids["A"], ids["C"], ids["D"]].sort())

            // Command wins over Shift.
            mouseClick(row("C"), 5, 5, Qt.LeftButton, Qt.ControlModifier | Qt.ShiftModifier)
            compare(model.patients.selectedPatientIDs.slice().sort(), [ids["A"], ids["D"]].sort())

            mouseClick(row("B"))
            compare(model.patients.selectedPatientIDs, [])
            compare(model.patients.selectedPatientID, ids["B"])
        }

        function test_shiftClickRunsThroughCollapsedGroups() {
            const ids = addPatients(["A", "B", "C"])
            model.patients.assignGroup("Hidden", sidebar.listing.targetIDs(ids["B"]))
            model.patients.assignGroup("Alpha", sidebar.listing.targetIDs(ids["A"]))
            state.toggleCollapsed("Hidden")
            mouseClick(row("A"))
            mouseClick(row("C"), 5, 5, Qt.LeftButton, Qt.ShiftModifier)
            compare(model.patients.selectedPatientIDs.slice().sort(), [ids["A"], ids["B"], ids["C"]].sort())
        }

        function test_escapeClearsTheMultiSelectionOnly() {
            const ids = addPatients(["A", "B"])
            keyClick(Qt.Key_Escape)
            compare(model.patients.selectedPatientID, ids["B"])
            model.patients.selectAllPatients()
            compare(model.patients.selectedPatientIDs.length, 2)
            keyClick(Qt.Key_Escape)
            compare(model.patients.selectedPatientIDs, [])
            compare(model.patients.selectedPatientID, ids["B"])
        }

        function test_trashButtonOnlyWithTrashAndNoMultiSelection() {
            const ids = addPatients(["A", "B", "C"])
            const trash = findChild(sidebar, "trashButton")
            verify(!trash.visible)
            model.patients.deletePatient(ids["C"])
            verify(trash.visible)
            compare(trash.text, "1")
            model.patients.selectAllPatients()
            verify(!trash.visible)
            verify(findChild(sidebar, "cancelSelectionButton").visible)
            compare(findChild(sidebar, "selectedCount").text, "2 selected")
            mouseClick(findChild(sidebar, "cancelSelectionButton"))
            verify(trash.visible)
            mouseClick(trash)
            verify(state.showTrash)
        }

        function test_progressRingsAndCheckmarks() {
            const ids = addPatients(["A", "B", "C"])
            TestLibrary.addSeries(model, ids["A"], "T0", 4)
            TestLibrary.addSeries(model, ids["B"], "T0", 10)
            const ringA = findChild(row("A"), "ring")
            verify(ringA.visible)
            compare(ringA.filled, 4)
            compare(ringA.total, 10)
            verify(!ringA.complete)
            verify(findChild(row("B"), "ring").complete)
            verify(!findChild(row("C"), "ring").visible)

            mouseClick(row("A"), 5, 5, Qt.LeftButton, Qt.ControlModifier)
            verify(findChild(row("A"), "multiCheckmark").visible)
            verify(!findChild(row("A"), "ring").visible)
        }

        function test_deleteOnARowInTheMultiSelectionAsksForAll() {
            const ids = addPatients(["A", "B", "C"])
            mouseClick(row("A"))
            mouseClick(row("B"), 5, 5, Qt.LeftButton, Qt.ControlModifier)

            mouseClick(row("B"), 5, 5, Qt.RightButton)
            let menu = rowMenu()
            mouseClick(findChild(menu, "deleteItem"))
            verify(state.confirmingBatchDelete)
            verify(!state.confirmingDelete)

            state.confirmingBatchDelete = false
            mouseClick(row("C"), 5, 5, Qt.RightButton)
            menu = rowMenu()
            mouseClick(findChild(menu, "deleteItem"))
            verify(state.confirmingDelete)
            verify(!state.confirmingBatchDelete)
            compare(model.patients.selectedPatientID, ids["C"])
        }

        function rowMenu() {
            const menu = findChild(sidebar, "rowMenu")
            verify(menu)
            tryCompare(menu, "opened", true)
            return menu
        }

        function test_searchFindsNotesAndSaysWhenNothingMatches() {
            const ids = addPatients(["CASE-1", "CASE-2"])
            model.patients.updatePatient(ids["CASE-2"], "CASE-2", "", "Class II, extraction case", null)
            const noMatch = findChild(sidebar, "noMatchLabel")
            verify(!noMatch.visible)
            state.patientSearch = "extraction"
            compare(rowTitles(), ["CASE-2"])
            verify(!noMatch.visible)
            state.patientSearch = "nobody"
            compare(rowTitles(), [])
            verify(noMatch.visible)
            compare(noMatch.text, "No patients match")
            verify(noMatch.height > 0)
            state.patientSearch = ""
            verify(!noMatch.visible)
        }

        function keyboardRow() {
            const focused = visibleItems("title").filter(label => label.parent.parent.keyboardFocus)
            compare(focused.length, 1, "one row drawn with the keyboard focus")
            return focused[0].text
        }

        // GIVEN A, B, C and D with C alone in the collapsed group "Kids", the list holding the keyboard.
        function test_arrowsHomeEndAndPagesSelectTheShownRows_data() {
            return [
                { tag: "home", keys: [Qt.Key_Home], selected: "A" },
                { tag: "down from the top", keys: [Qt.Key_Home, Qt.Key_Down], selected: "B" },
                { tag: "down skips the collapsed group", keys: [Qt.Key_Home, Qt.Key_Down, Qt.Key_Down], selected: "D" },
                { tag: "down stops at the end", keys: [Qt.Key_End, Qt.Key_Down], selected: "D" },
                { tag: "up stops at the top", keys: [Qt.Key_Home, Qt.Key_Up], selected: "A" },
                { tag: "up", keys: [Qt.Key_End, Qt.Key_Up], selected: "B" },
                { tag: "page down", keys: [Qt.Key_Home, Qt.Key_PageDown], selected: "D" },
                { tag: "page up", keys: [Qt.Key_PageUp], selected: "A" },
            ]
        }

        function test_arrowsHomeEndAndPagesSelectTheShownRows(data) {
            const ids = addPatients(["A", "B", "C", "D"])
            model.patients.assignGroup("Kids", sidebar.listing.targetIDs(ids["C"]))
            state.toggleCollapsed("Kids")
            model.patients.commandClickPatient(ids["A"])
            sidebar.focusPatientList()
            for (const key of data.keys)
                keyClick(key)
            compare(model.patients.selectedPatientID, ids[data.selected])
            // A key selects one patient, as a click does, ending a multi-selection.
            compare(model.patients.selectedPatientIDs, [])
            compare(keyboardRow(), data.selected)
        }

        function test_theRowOfTheKeyboardIsDrawnOnlyWhileTheListHasIt() {
            addPatients(["A", "B"])
            sidebar.focusPatientList()
            compare(keyboardRow(), "B")
            mouseClick(findChild(sidebar, "searchField"))
            compare(visibleItems("title").filter(label => label.parent.parent.keyboardFocus), [])
            // Down from the search gives the list the keyboard again.
            keyClick(Qt.Key_Down)
            compare(keyboardRow(), "B")
            mouseClick(row("A"))
            compare(keyboardRow(), "A")
        }

        function test_typingSelectsTheFirstCodeStartingWithItAndStartsAfreshAfterAPause() {
            const ids = addPatients(["CASE-1", "CASE-12", "DX-3", "d-4"])
            sidebar.focusPatientList()
            keyClick(Qt.Key_Home)
            keyClick("c")
            compare(model.patients.selectedPatientID, ids["CASE-1"])
            for (const text of ["a", "s", "e", "-", "1", "2"])
                keyClick(text)
            compare(model.patients.selectedPatientID, ids["CASE-12"])
            // Straight on, "CASE-12D" matches nobody and the selection stays.
            keyClick("d")
            compare(model.patients.selectedPatientID, ids["CASE-12"])
            wait(1200)
            keyClick("D")
            compare(model.patients.selectedPatientID, ids["DX-3"])
            wait(1200)
            keyClick("d")
            keyClick("-")
            compare(model.patients.selectedPatientID, ids["d-4"])
            // Keys held with Ctrl are shortcuts, not typing.
            wait(1200)
            keyClick("c", Qt.ControlModifier)
            compare(model.patients.selectedPatientID, ids["d-4"])
        }

        function test_aGroupHeaderCollapsesFromTheKeyboard() {
            const ids = addPatients(["P1", "P2"])
            model.patients.assignGroup("Kids", sidebar.listing.targetIDs(ids["P1"]))
            const header = visibleItems("sectionTitle")[0].parent.parent
            verify(header.activeFocusOnTab)
            header.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            compare(state.collapsedGroups, ["Kids"])
            keyClick(Qt.Key_Return)
            compare(state.collapsedGroups, [])
        }

        function test_escapeInTheSearchClearsIt() {
            addPatients(["alpha-1", "Beta-2"])
            mouseClick(findChild(sidebar, "searchField"))
            keyClick(Qt.Key_B)
            compare(rowTitles(), ["Beta-2"])
            keyClick(Qt.Key_Escape)
            compare(state.patientSearch, "")
            compare(rowTitles(), ["alpha-1", "Beta-2"])
        }

        function test_theMenuKeyOpensTheSelectedRowsMenu_data() {
            return [
                { tag: "menu key", key: Qt.Key_Menu, modifiers: Qt.NoModifier },
                { tag: "shift+F10", key: Qt.Key_F10, modifiers: Qt.ShiftModifier },
            ]
        }

        function test_theMenuKeyOpensTheSelectedRowsMenu(data) {
            const ids = addPatients(["A", "B"])
            sidebar.focusPatientList()
            keyClick(Qt.Key_Home)
            keyClick(data.key, data.modifiers)
            const menu = rowMenu()
            compare(menu.patientID, ids["A"])
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "opened", false)
            // F10 alone is no menu key.
            keyClick(Qt.Key_F10)
            verify(!menu.opened)
        }

        function test_enterOpensTheSelectedPatient() {
            addPatients(["A"])
            const opened = signalSpy.createObject(root, { target: sidebar, signalName: "patientOpened" })
            sidebar.focusPatientList()
            keyClick(Qt.Key_Return)
            compare(opened.count, 1)
            keyClick(Qt.Key_Enter)
            compare(opened.count, 2)
            opened.destroy()
        }

        function test_newPatientRowAddsTheCodeAsTyped() {
            const field = findChild(sidebar, "newPatientField")
            mouseClick(field)
            keyClick(Qt.Key_K)
            keyClick(Qt.Key_7)
            keyClick(Qt.Key_Return)
            compare(rowTitles(), ["k7"])
            compare(state.newCode, "")
            mouseClick(findChild(sidebar, "addPatientButton"))
            compare(rowTitles(), ["k7", "CASE-2"])
        }
    }
}

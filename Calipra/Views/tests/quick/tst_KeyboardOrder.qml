import QtQuick
import QtTest
import Calipra
import CalipraTest

// The way Tab takes through the window: the sidebar top to bottom, then the patient's stages,
// then the sheet's slots in reading order; Shift+Tab the same way back.
Item {
    id: root

    Component {
        id: windowComponent
        Main {}
    }

    TestCase {
        name: "KeyboardOrder"
        when: windowShown

        function openPatient() {
            const model = TestLibrary.createModel()
            const window = createTemporaryObject(windowComponent, root, {
                model: model,
                updater: TestLibrary.createUpdater(),
                prompter: TestLibrary.createPrompter(),
            })
            verify(window)
            model.patients.addPatient("CASE-1")
            verify(TestLibrary.addPhotos(model, model.patients.selectedPatientID, "T0", { frontalRest: "red" }))
            return window
        }

        // The Tab chain from the item once round, each item by its object name or else its
        // accessible name.
        function chain(start, forward) {
            const names = []
            let item = start
            do {
                names.push(item.objectName !== "" ? item.objectName : TestLibrary.accessibleName(item))
                item = item.nextItemInFocusChain(forward)
            } while (item && item !== start && names.length < 200)
            return names
        }

        function test_tabRunsThroughTheSidebarTheStagesAndTheSheet() {
            const window = openPatient()
            const list = findChild(window.contentItem, "patientRows")
            const forward = chain(list, true)
            const order = ["clinicMenu", "searchField", "patientRows", "newPatientField", "segment_0", "segment_1",
                           "segment_2", "Frontal (rest)", "Frontal (smiling)", "Intraoral frontal", "Cephalometric"]
            // Read round from the clinic menu, the top of the sidebar.
            const round = forward.slice(forward.indexOf("clinicMenu")).concat(forward.slice(0, forward.indexOf("clinicMenu")))
            const places = order.map(name => round.indexOf(name))
            verify(places.every(place => place >= 0), "all on the chain: " + round.join(", "))
            compare(places.slice().sort((a, b) => a - b), places, round.join(", "))
            // Every slot of the sheet takes the keyboard.
            compare(round.slice(places[7], places[10] + 1).length, 12)

            const backward = chain(list, false)
            compare(backward.slice(1).reverse(), forward.slice(1))
        }

        // The keyboard is on the row of the selected patient, which a screen reader then announces.
        function test_theListHasTheKeyboardAtTheStartOnTheSelectedRow() {
            const window = openPatient()
            // The start shows the window once it is placed; here the test does.
            window.show()
            window.model.patients.addPatient("CASE-2")
            window.model.patients.clickPatient(window.model.patients.listed[0].id)
            const list = findChild(window.contentItem, "patientRows")
            verify(list.focus)
            window.requestActivate()
            tryCompare(window, "active", true)
            tryVerify(() => list.activeFocus)
            compare(TestLibrary.accessibleName(window.activeFocusItem), "CASE-1")
            window.model.patients.clickPatient(window.model.patients.listed[1].id)
            compare(TestLibrary.accessibleName(window.activeFocusItem), "CASE-2")
        }
    }
}

import QtQuick
import QtTest
import Calipra

Item {
    id: root
    width: 300
    height: 400

    Component {
        id: stateComponent
        WindowState {}
    }
    Component {
        id: menuComponent
        ClinicMenu {
            width: 240
        }
    }

    TestCase {
        name: "ClinicMenu"
        when: windowShown

        readonly property var north: ({ id: "A", name: "North" })
        readonly property var south: ({ id: "B", name: "South" })

        function menuWith(clinics, active) {
            const state = createTemporaryObject(stateComponent, root)
            const menu = createTemporaryObject(menuComponent, root, {
                clinics: clinics, activeClinicID: active ? active.id : "", activeClinic: active, state: state })
            verify(menu)
            return menu
        }

        function openMenu(menu) {
            const popup = findChild(menu, "clinicMenu")
            tryCompare(popup, "visible", false)
            mouseClick(findChild(menu, "clinicMenuFace"))
            tryCompare(popup, "opened", true)
            return popup
        }

        function test_faceShowsTheActiveClinicOrADash() {
            compare(findChild(menuWith([], null), "clinicName").text, "—")
            compare(findChild(menuWith([north], north), "clinicName").text, "North")
        }

        function test_deleteIsOfferedOnlyWithTwoOrMoreClinics_data() {
            return [
                { tag: "one clinic", clinics: [north], offered: false },
                { tag: "two clinics", clinics: [north, south], offered: true },
            ]
        }

        function test_deleteIsOfferedOnlyWithTwoOrMoreClinics(data) {
            const menu = menuWith(data.clinics, north)
            const popup = openMenu(menu)
            compare(findChild(popup, "deleteClinicItem").visible, data.offered)
            // One item per clinic, a separator, add and rename, and delete.
            compare(popup.count, data.clinics.length + 4)
            popup.close()
        }

        function test_itemsSetTheWindowFlags() {
            const menu = menuWith([north, south], south)
            menu.state.newClinicName = "left over"
            let popup = openMenu(menu)
            mouseClick(findChild(popup, "addClinicItem"))
            compare(menu.state.showAddClinic, true)
            compare(menu.state.newClinicName, "")

            popup = openMenu(menu)
            mouseClick(findChild(popup, "renameClinicItem"))
            compare(menu.state.renamingClinic, true)
            compare(menu.state.clinicRenameName, "South")

            popup = openMenu(menu)
            findChild(popup, "deleteClinicItem").triggered()
            compare(menu.state.confirmingDeleteClinic, true)
        }

        function test_choosingAClinicReportsIt() {
            const menu = menuWith([north, south], north)
            const spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: 'clinicChosen' }", root)
            spy.target = menu
            const popup = openMenu(menu)
            mouseClick(popup.itemAt(1))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "B")
        }
    }
}

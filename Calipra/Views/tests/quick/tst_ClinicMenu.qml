import QtQuick
import QtTest
import Calipra
import CalipraTest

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
    Component {
        id: clinicsComponent
        ClinicListModel {}
    }

    TestCase {
        name: "ClinicMenu"
        when: windowShown

        // The library of the menu made last.
        property AppModel library: null

        function firstClinicID(menu) {
            return menu.clinics.data(menu.clinics.index(0, 0), ClinicListModel.ClinicIDRole)
        }

        // A menu on a fresh library with its first clinic and one more clinic per name given,
        // the last one added active; without a library, a menu of no clinics.
        function menuWith(addedNames, withLibrary = true) {
            const model = withLibrary ? TestLibrary.createModel() : null
            for (const name of addedNames)
                model.clinics.addClinic(name)
            const state = createTemporaryObject(stateComponent, root)
            const clinics = createTemporaryObject(clinicsComponent, root, { model: model })
            const activeClinic = () => model ? model.clinics.activeClinic : null
            const menu = createTemporaryObject(menuComponent, root, {
                clinics: clinics, activeClinic: activeClinic(), state: state })
            verify(menu)
            menu.activeClinic = Qt.binding(activeClinic)
            library = model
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
            compare(findChild(menuWith([], false), "clinicName").text, "—")
            compare(findChild(menuWith([]), "clinicName").text, "My clinic")
        }

        function test_deleteIsOfferedOnlyWithTwoOrMoreClinics_data() {
            return [
                { tag: "one clinic", added: [], offered: false },
                { tag: "two clinics", added: ["South"], offered: true },
            ]
        }

        function test_deleteIsOfferedOnlyWithTwoOrMoreClinics(data) {
            const menu = menuWith(data.added)
            const popup = openMenu(menu)
            compare(findChild(popup, "deleteClinicItem").visible, data.offered)
            // One item per clinic, a separator, add and rename, and delete.
            compare(popup.count, data.added.length + 5)
            popup.close()
        }

        function test_itemsSetTheWindowFlags() {
            const menu = menuWith(["South"])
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

        function test_theActiveClinicIsChecked() {
            const menu = menuWith(["South"])
            const popup = openMenu(menu)
            compare(popup.itemAt(0).symbol, "building.2")
            compare(popup.itemAt(1).symbol, "checkmark")
            library.clinics.setActiveClinic(firstClinicID(menu))
            compare(popup.itemAt(0).symbol, "checkmark")
            compare(popup.itemAt(1).symbol, "building.2")
            popup.close()
        }

        function test_choosingAClinicReportsIt() {
            const menu = menuWith(["South"])
            const south = library.clinics.activeClinicID
            library.clinics.setActiveClinic(firstClinicID(menu))
            const spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: 'clinicChosen' }", root)
            spy.target = menu
            const popup = openMenu(menu)
            mouseClick(popup.itemAt(1))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], south)
        }
    }
}

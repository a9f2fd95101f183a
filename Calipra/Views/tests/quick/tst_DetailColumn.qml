import QtQuick
import QtTest
import Calipra
import CalipraTest

Item {
    id: root
    width: 1000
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
        id: detailComponent
        DetailColumn {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "DetailColumn"
        when: windowShown

        property var model
        property var state
        property var listing
        property var detail

        function init() {
            model = TestLibrary.createModel()
            verify(model)
            state = stateComponent.createObject(root)
            listing = listingComponent.createObject(root, { model: model })
            detail = detailComponent.createObject(root, { model: model, state: state, listing: listing })
            verify(detail)
        }

        // The column goes first, so nothing it binds to disappears under it.
        function cleanup() {
            detail.destroy()
            listing.destroy()
            state.destroy()
            wait(0)
        }

        function shown(name) {
            const item = findChild(detail, name)
            verify(item, name)
            return item
        }
        function click(name) {
            const button = shown(name)
            verify(button.visible && button.enabled, name)
            mouseClick(button)
        }

        function test_statesFollowTheSelection() {
            verify(shown("welcomeView").visible)
            compare(shown("patientDetail").active, false)

            model.patients.addPatient("A")
            const first = model.patients.selectedPatientID
            model.patients.addPatient("B")
            verify(!shown("welcomeView").visible)
            compare(shown("patientTitle").text, "B")

            model.patients.commandClickPatient(first)
            compare(model.patients.selectedPatientIDs.length, 2)
            verify(shown("multiPatientView").visible)
            compare(shown("patientDetail").active, false)
            compare(shown("selectedCountTitle").text, "2 patients selected")

            // Back to one id in the multi-selection: the normal detail, not the panel.
            model.patients.commandClickPatient(first)
            compare(model.patients.selectedPatientIDs.length, 1)
            verify(!shown("multiPatientView").visible)
            compare(shown("patientDetail").active, true)
            compare(shown("patientTitle").text, model.patients.selectedPatient.code)
        }

        function test_stageSwitchLoadsItsSeriesAndCountsPhotoSlots() {
            model.patients.addPatient("A")
            TestLibrary.addSeries(model, model.patients.selectedPatientID, "T1", 3)
            compare(shown("seriesProgress").text, "10 photos to go")

            click("segment_1")
            compare(model.stages.stage, "T1")
            compare(model.photos.series.stage, "T1")
            const ring = shown("seriesRing")
            compare(ring.filled, 3)
            compare(ring.total, 10)
            verify(!ring.complete)
            compare(shown("seriesProgress").text, "7 photos to go")

            // A change of stage from elsewhere loads that stage's series too.
            TestLibrary.addSeries(model, model.patients.selectedPatientID, "T2", 9)
            model.stages.stage = "T2"
            compare(model.photos.series.stage, "T2")
            compare(ring.filled, 9)
            compare(shown("seriesProgress").text, "1 photo to go")
        }

        // The segments, left to right, in the column's coordinates.
        function segmentBoxes(picker, count) {
            const boxes = []
            for (let i = 0; i < count; ++i) {
                const segment = findChild(picker, "segment_" + i)
                verify(segment, "segment " + i)
                boxes.push(segment.mapToItem(detail, 0, 0, segment.width, segment.height))
            }
            return boxes
        }

        function test_everyStageStaysBetweenTheLabelAndTheButtons_data() {
            return [
                { tag: "three stages", added: 0 },
                { tag: "four stages", added: 1 },
                { tag: "nine stages", added: 6 },
            ]
        }

        function test_everyStageStaysBetweenTheLabelAndTheButtons(data) {
            model.patients.addPatient("A")
            for (let i = 0; i < data.added; ++i)
                model.stages.addStage()
            const count = model.stages.displayStages.length
            compare(count, 3 + data.added)
            const picker = shown("stagePicker")
            // New segments are placed when the control's layout is polished.
            tryVerify(() => count < 2 || findChild(picker, "segment_1").x > 0, 2000, "the segments are laid out")
            verify(picker.width <= 280)

            const boxes = segmentBoxes(picker, count)
            const addButton = shown("addStageButton").mapToItem(detail, 0, 0)
            const pickerBox = picker.mapToItem(detail, 0, 0, picker.width, picker.height)
            for (let i = 0; i < count; ++i) {
                verify(boxes[i].width > 0, "segment " + i + " has no width")
                verify(boxes[i].x >= pickerBox.x, "segment " + i + " starts left of the control")
                if (i > 0)
                    verify(boxes[i].x >= boxes[i - 1].x + boxes[i - 1].width - 0.5, "segments " + (i - 1) + " and " + i + " overlap")
            }
            const last = boxes[count - 1]
            verify(last.x + last.width <= addButton.x, "the last segment reaches under the add button")
            verify(last.x + last.width <= pickerBox.x + pickerBox.width + 0.5)
        }

        function test_deleteStageOnlyForAddedStages() {
            model.patients.addPatient("A")
            const menu = shown("stageMenu")
            click("stageMenuButton")
            tryCompare(menu, "opened", true)
            verify(shown("renameStageItem").visible)
            compare(menu.count, 1)
            menu.close()
            tryCompare(menu, "opened", false)

            click("addStageButton")
            compare(model.stages.stage, "T3")
            click("stageMenuButton")
            tryCompare(menu, "opened", true)
            compare(menu.count, 2)
            // Laid out below "Rename stage…" once the menu has been polished.
            tryVerify(() => shown("deleteStageItem").y >= shown("renameStageItem").height)
            mouseClick(shown("deleteStageItem"))
            verify(state.confirmingDeleteStage)

            click("stageMenuButton")
            tryCompare(menu, "opened", true)
            mouseClick(shown("renameStageItem"))
            verify(state.renamingStage)
            compare(state.stageNewName, "T3")
        }

        function test_buttonsSetTheWindowFlags() {
            model.patients.addPatient("A")
            click("editPatientButton")
            compare(state.editing.id, model.patients.selectedPatientID)
            click("deletePatientButton")
            verify(state.confirmingDelete)
            click("compareButton")
            verify(state.showCompare)
            click("presentButton")
            verify(state.showPresent)
        }

        function test_photoBatchBarTransformsOnlyWithASelection() {
            model.patients.addPatient("A")
            TestLibrary.addSeries(model, model.patients.selectedPatientID, "T1", 2)
            click("segment_1")
            click("selectPhotosButton")
            verify(model.photos.selectionMode)
            verify(!shown("mainActionBar").visible)
            verify(shown("photoBatchBar").visible)
            verify(!shown("transform_rotate.left").enabled)
            verify(!shown("transform_arrow.up.and.down").enabled)

            click("selectAllFilledButton")
            compare(model.photos.selectedSlots.length, 2)
            compare(shown("selectedSlotsCount").text, "2 selected")
            verify(shown("transform_rotate.left").enabled)

            click("doneSelectingButton")
            verify(!model.photos.selectionMode)
            compare(model.photos.selectedSlots.length, 0)
            verify(shown("mainActionBar").visible)
        }
    }
}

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
            root.width = 1000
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
            // The action bar shows what fits once the column is laid out.
            tryVerify(() => button.visible && button.enabled, 1000, name)
            waitForRendering(detail)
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

        function test_leftAndRightChooseTheStageBesideAndTakeTheKeyboardThere() {
            model.patients.addPatient("A")
            const first = shown("segment_0")
            first.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Right)
            compare(model.stages.stage, "T1")
            verify(shown("segment_1").activeFocus)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            compare(model.stages.stage, "T2", "stops at the last stage")
            verify(shown("segment_2").activeFocus)
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Left)
            compare(model.stages.stage, "T0", "stops at the first stage")
            verify(first.activeFocus)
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

        // Adds stages up to `count`, the one at `renamedIndex` (when given) renamed, and shows `shownIndex`.
        function addStages(count, renamedIndex, renamedTo) {
            model.patients.addPatient("A")
            while (model.stages.displayStages.length < count)
                verify(model.stages.addStage())
            if (renamedIndex !== undefined)
                verify(model.stages.renameStage(model.stages.displayStages[renamedIndex], renamedTo))
            compare(model.stages.displayStages.length, count)
        }

        function test_everyStageLabelIsReadableAndStaysBetweenTheLabelAndTheButtons_data() {
            return [
                { tag: "three stages", count: 3, shown: 0 },
                { tag: "four stages", count: 4, shown: 3 },
                { tag: "nine stages", count: 9, shown: 8 },
                { tag: "twelve stages, one renamed", count: 12, renamed: 5, to: "Retention 1y", shown: 11 },
                { tag: "twelve stages, the first shown", count: 12, renamed: 5, to: "Retention 1y", shown: 0 },
            ]
        }

        function test_everyStageLabelIsReadableAndStaysBetweenTheLabelAndTheButtons(data) {
            addStages(data.count, data.renamed, data.to)
            const stages = model.stages.displayStages
            model.stages.stage = stages[data.shown]
            const picker = shown("stagePicker")
            const strip = shown("stageStrip")
            // New segments are placed when the row is laid out.
            tryVerify(() => findChild(picker, "segment_" + (data.count - 1)).x > 0, 2000, "the segments are laid out")

            const boxes = segmentBoxes(picker, data.count)
            for (let i = 0; i < data.count; ++i) {
                const segment = findChild(picker, "segment_" + i)
                compare(segment.text, stages[i])
                verify(!segment.contentItem.truncated, "\"" + stages[i] + "\" is elided")
                verify(segment.contentItem.contentWidth <= segment.availableWidth + 0.5, stages[i] + " is cut")
                if (i > 0)
                    verify(boxes[i].x >= boxes[i - 1].x + boxes[i - 1].width - 0.5, "segments " + (i - 1) + " and " + i + " overlap")
            }
            if (data.renamed !== undefined)
                verify(stages.indexOf(data.to) >= 0, data.to)

            // What scrolls is the strip; the strip itself stays between the label and the buttons.
            const stripBox = strip.mapToItem(detail, 0, 0, strip.width, strip.height)
            const addButton = shown("addStageButton").mapToItem(detail, 0, 0)
            verify(stripBox.width > 0)
            verify(stripBox.x + stripBox.width <= addButton.x, "the stages reach under the add button")
            // The stage on show is in view.
            const chosen = findChild(picker, "segment_" + data.shown)
            verify(chosen.checked)
            tryVerify(() => {
                const box = chosen.mapToItem(detail, 0, 0, chosen.width, chosen.height)
                return box.x >= stripBox.x - 0.5 && box.x + box.width <= stripBox.x + stripBox.width + 0.5
            }, 2000, "the stage on show is scrolled into view")
        }

        // A name longer than a segment may be is elided on its own; its neighbours keep their labels.
        function test_aLongNameIsElidedAlone() {
            addStages(5, 3, "Retention after the second phase of treatment")
            const picker = shown("stagePicker")
            tryVerify(() => findChild(picker, "segment_4").x > 0, 2000, "the segments are laid out")
            for (let i = 0; i < 5; ++i)
                compare(findChild(picker, "segment_" + i).contentItem.truncated,
                        model.stages.displayStages[i].startsWith("Retention"), model.stages.displayStages[i])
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

        // The actions that do not fit move into the overflow menu, the last first; what the bars
        // show lies inside the column; the stage bar moves below the patient when both do not fit.
        function test_barsFitTheColumn_data() {
            return [
                { tag: "wide", width: 1000, hidden: [], rows: 1 },
                { tag: "the column of a 900 px window", width: 650, hidden: ["presentButton", "selectPhotosButton"], rows: 1 },
                { tag: "narrow", width: 480, hidden: ["anonymiseButton", "compareButton", "presentButton", "selectPhotosButton"], rows: 2 },
            ]
        }

        function test_barsFitTheColumn(data) {
            root.width = data.width
            addStages(12, 5, "Retention 1y")
            const names = ["autoSortButton", "anonymiseButton", "compareButton", "presentButton", "selectPhotosButton"]
            const overflow = shown("actionOverflowButton")
            tryCompare(overflow, "visible", data.hidden.length > 0)
            for (const name of names)
                compare(shown(name).visible, data.hidden.indexOf(name) < 0, name)
            // Laid out once the column has been polished.
            const outside = () => {
                for (const name of ["seriesRing", "patientTitle", "editPatientButton", "deletePatientButton", "stagePicker",
                                    "addStageButton", "stageMenuButton", "exportButton", "actionOverflowButton", ...names]) {
                    const item = shown(name)
                    const box = item.mapToItem(detail, 0, 0, item.width, item.height)
                    if (item.visible && (box.x < 0 || box.x + box.width > detail.width + 0.5))
                        return name + " lies outside the column: " + box.x + " + " + box.width + " of " + detail.width
                }
                return ""
            }
            tryVerify(() => outside() === "", 2000, outside())
            tryCompare(shown("patientHeader"), "oneRow", data.rows === 1)
            const picker = shown("stagePicker")
            const edit = shown("editPatientButton")
            tryVerify(() => (picker.mapToItem(detail, 0, 0).y >= edit.mapToItem(detail, 0, 0).y + edit.height) === (data.rows === 2),
                      2000, "the stage bar is on the patient's row, or below it when narrow")
            if (data.hidden.length === 0)
                return

            // Each hidden action is in the menu, in the bar's order, and does what its button does.
            mouseClick(overflow)
            const menu = shown("actionOverflowMenu")
            tryCompare(menu, "opened", true)
            compare(menu.count, data.hidden.length)
            for (let i = 0; i < data.hidden.length; ++i) {
                compare(menu.itemAt(i).objectName, "overflow-" + data.hidden[i])
                compare(menu.itemAt(i).text, shown(data.hidden[i]).text)
            }
            const present = findChild(menu.contentItem, "overflow-presentButton")
            present.triggered()
            verify(state.showPresent)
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
            // F11 starts the presentation too; while it shows, the key is the presentation's.
            state.showPresent = false
            keyClick(Qt.Key_F11)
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

        function test_anotherPatientIsShownFromTheTop() {
            model.patients.addPatient("CASE-1")
            const first = model.patients.selectedPatientID
            model.patients.addPatient("CASE-2")
            const detailView = shown("patientDetail").item
            const flickable = detailView.contentItem
            tryVerify(() => flickable.contentHeight > flickable.height + 200)
            flickable.contentY = 200
            model.patients.clickPatient(first)
            compare(model.patients.selectedPatientID, first)
            compare(flickable.contentY, 0)
        }
    }
}

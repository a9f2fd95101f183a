import QtQuick
import QtTest
import Calipra
import CalipraTest

Item {
    id: root
    width: 900
    height: 640

    Component {
        id: sheetComponent
        ChairsideView {
            shown: true
            onDismissed: shown = false
        }
    }

    TestCase {
        name: "ChairsideView"
        when: windowShown

        function openChairside(model) {
            const sheet = createTemporaryObject(sheetComponent, root, { model: model })
            verify(sheet)
            tryCompare(sheet, "opened", true)
            return sheet
        }

        // Frontal smiling red at T0 and blue at T2; buccal right at T0 and T1.
        function patientWithPhotos() {
            const model = TestLibrary.createModel()
            model.patients.addPatient("CASE-7")
            verify(TestLibrary.addPhotos(model, model.patients.selectedPatientID, "T0", { frontalSmiling: "red", buccalRight: "white" }))
            verify(TestLibrary.addPhotos(model, model.patients.selectedPatientID, "T1", { buccalRight: "white" }))
            verify(TestLibrary.addPhotos(model, model.patients.selectedPatientID, "T2", { frontalSmiling: "blue" }))
            return model
        }

        function verifyColour(image, x, y, expected) {
            const found = image.pixel(Math.round(x), Math.round(y))
            verify(Qt.colorEqual(found, expected), "found " + found + " at " + x + ", expected " + expected)
        }

        // The presentation takes the whole screen and gives the window back as it was on Escape.
        function test_presentationIsFullScreenUntilEscape() {
            const sheet = openChairside(patientWithPhotos())
            const window = sheet.hostWindow
            verify(window)
            tryCompare(window, "visibility", Window.FullScreen)
            keyClick(Qt.Key_F11)
            tryVerify(() => window.visibility !== Window.FullScreen, 2000, "F11 leaves full screen")
            keyClick(Qt.Key_F11)
            tryCompare(window, "visibility", Window.FullScreen)
            keyClick(Qt.Key_Escape)
            tryCompare(sheet, "visible", false)
            tryVerify(() => window.visibility !== Window.FullScreen, 2000, "Escape gives the window back")
        }

        // After two seconds without a move the pointer is hidden; a move shows it again.
        function test_pointerHidesWhileItRests() {
            const sheet = openChairside(patientWithPhotos())
            const pointer = findChild(sheet.contentItem, "restingPointer")
            verify(pointer)
            compare(pointer.cursorShape, Qt.ArrowCursor)
            tryCompare(pointer, "cursorShape", Qt.BlankCursor, 4000)
            mouseMove(sheet.contentItem, 40, 40)
            mouseMove(sheet.contentItem, 60, 50)
            tryCompare(pointer, "cursorShape", Qt.ArrowCursor)
            keyClick(Qt.Key_Escape)
        }

        function test_dividerRevealsBeforeOnItsLeftAndAfterOnItsRight() {
            const sheet = openChairside(patientWithPhotos())
            compare(findChild(sheet.contentItem, "slotName").text, "Frontal (smiling)")
            const slider = findChild(sheet.contentItem, "slider")
            const before = findChild(slider, "beforeLabel")
            const after = findChild(slider, "afterLabel")
            waitForRendering(slider)
            const row = slider.height / 2
            let image = grabImage(slider)
            verifyColour(image, slider.width * 0.25, row, "red")
            verifyColour(image, slider.width * 0.75, row, "blue")
            verify(before.visible && after.visible)

            // Dragged to the left edge only the after photo shows and BEFORE gives way.
            mousePress(slider, slider.width / 2, row)
            mouseMove(slider, 2, row)
            mouseRelease(slider, 2, row)
            waitForRendering(slider)
            image = grabImage(slider)
            verifyColour(image, slider.width * 0.3, row, "blue")
            verify(!before.visible && after.visible)

            // Dragged to the right edge only the before photo shows and AFTER gives way.
            mousePress(slider, 2, row)
            mouseMove(slider, slider.width - 2, row)
            mouseRelease(slider, slider.width - 2, row)
            waitForRendering(slider)
            image = grabImage(slider)
            verifyColour(image, slider.width * 0.7, row, "red")
            verify(before.visible && !after.visible)
        }

        function test_arrowKeysStepThroughTheSlotsAndEscapeCloses() {
            const sheet = openChairside(patientWithPhotos())
            const position = findChild(sheet.contentItem, "slotPosition")
            const name = findChild(sheet.contentItem, "slotName")
            compare(position.text, "1 / 2")
            keyClick(Qt.Key_Right)
            compare(position.text, "2 / 2")
            compare(name.text, "Buccal right")
            keyClick(Qt.Key_Right)
            compare(name.text, "Frontal (smiling)")
            keyClick(Qt.Key_Left)
            compare(name.text, "Buccal right")
            keyClick(Qt.Key_Escape)
            tryCompare(sheet, "shown", false)
        }

        function test_withoutTwoStagesOfOneViewExplainsWhatIsNeeded() {
            const model = TestLibrary.createModel()
            model.patients.addPatient("CASE-8")
            verify(TestLibrary.addPhotos(model, model.patients.selectedPatientID, "T0", { frontalSmiling: "red" }))
            const sheet = openChairside(model)
            verify(findChild(sheet.contentItem, "noComparableSlots").visible)
            verify(!findChild(sheet.contentItem, "slider").visible)
            mouseClick(findChild(sheet.contentItem, "emptyDoneButton"))
            tryCompare(sheet, "shown", false)
        }
    }
}

import QtQuick
import QtTest
import Calipra
import CalipraTest

Item {
    id: root
    width: 1100
    height: 800

    Component {
        id: viewerComponent
        PhotoViewer {
            shown: true
        }
    }

    TestCase {
        name: "PhotoViewer"
        when: windowShown

        function modelWithPhoto(slot) {
            const model = TestLibrary.createModel()
            model.patients.addPatient("CASE-1")
            TestLibrary.addPhoto(model, slot)
            compare(model.photos.series.photos.length, 1)
            return model
        }

        function openViewer(model, slot) {
            const viewer = createTemporaryObject(viewerComponent, root, { model: model, slot: slot })
            verify(viewer)
            tryCompare(viewer, "opened", true)
            return viewer
        }

        function part(viewer, name) {
            const item = findChild(viewer.contentItem, name)
            verify(item, name)
            return item
        }

        function storedStrokes(model) {
            return model.photos.series.photos[0].annotations
        }

        // The photo's painted size and offset in the image area.
        function painted(viewer) {
            const photo = part(viewer, "photo")
            const content = viewer.contentItem.item
            return { width: photo.fittedSize.width * content.zoom, x: content.panX, y: content.panY }
        }

        function test_keysFitShowActualSizeAndStepThroughFilledSlots() {
            const model = modelWithPhoto("frontalSmiling")
            verify(TestLibrary.addPhoto(model, "buccalRight"))
            verify(TestLibrary.addPhoto(model, "occlusalUpper"))
            const viewer = openViewer(model, "buccalRight")
            const photo = part(viewer, "photo")
            tryVerify(() => photo.fittedSize.width > 0)
            compare(photo.pixelSize.width, 400)

            keyClick(Qt.Key_1)
            fuzzyCompare(painted(viewer).width, 400, 0.5)
            keyClick(Qt.Key_0)
            fuzzyCompare(painted(viewer).width, photo.fittedSize.width, 0.5)
            keyClick(Qt.Key_Space)
            fuzzyCompare(painted(viewer).width, 400, 0.5)
            keyClick(Qt.Key_Space)
            fuzzyCompare(painted(viewer).width, photo.fittedSize.width, 0.5)

            // Left and Right walk the filled slots in sheet order and stop at the ends.
            const before = "frontalSmiling"
            const after = "occlusalUpper"
            keyClick(Qt.Key_Right)
            compare(viewer.slot, after)
            compare(photo.slot, after)
            keyClick(Qt.Key_Right)
            compare(viewer.slot, after, "past the last filled slot")
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Left)
            compare(viewer.slot, before)
            keyClick(Qt.Key_Left)
            compare(viewer.slot, before, "before the first filled slot")
        }

        function test_plusAndMinusZoomAtTheCentreAndShiftArrowsPan() {
            const model = modelWithPhoto("frontalSmiling")
            verify(TestLibrary.addPhoto(model, "buccalRight"))
            const viewer = openViewer(model, "frontalSmiling")
            const area = part(viewer, "imageArea")
            const content = viewer.contentItem.item
            tryVerify(() => part(viewer, "photo").fittedSize.width > 0)

            // Shift and an arrow move nothing while the photo fits.
            keyClick(Qt.Key_Right, Qt.ShiftModifier)
            compare(content.panX, 0)
            compare(viewer.slot, "frontalSmiling")

            keyClick(Qt.Key_Plus)
            fuzzyCompare(content.zoom, 1.25, 0.001)
            keyClick(Qt.Key_Equal)
            fuzzyCompare(content.zoom, 1.5625, 0.001)
            compare(content.panX, 0)
            keyClick(Qt.Key_Minus)
            fuzzyCompare(content.zoom, 1.25, 0.001)
            for (let i = 0; i < 8; ++i)
                keyClick(Qt.Key_Plus)
            compare(content.zoom, content.maximumZoom)

            // Shift+Right looks further right: the photo moves left by a tenth of the area, up to its edge.
            keyClick(Qt.Key_Right, Qt.ShiftModifier)
            fuzzyCompare(content.panX, -area.width / 10, 0.5)
            keyClick(Qt.Key_Down, Qt.ShiftModifier)
            fuzzyCompare(content.panY, -area.height / 10, 0.5)
            keyClick(Qt.Key_Left, Qt.ShiftModifier)
            keyClick(Qt.Key_Up, Qt.ShiftModifier)
            fuzzyCompare(content.panX, 0, 0.5)
            fuzzyCompare(content.panY, 0, 0.5)
            for (let i = 0; i < 40; ++i)
                keyClick(Qt.Key_Left, Qt.ShiftModifier)
            const spare = (part(viewer, "photo").fittedSize.width * content.zoom - area.width) / 2
            fuzzyCompare(content.panX, spare, 0.5)
            compare(viewer.slot, "frontalSmiling", "Shift+Left pans and keeps the photo")

            for (let i = 0; i < 20; ++i)
                keyClick(Qt.Key_Minus)
            compare(content.zoom, content.minimumZoom)
            compare(content.panX, 0)
        }

        function test_wheelZoomsAtThePointerAndDragPans() {
            const model = modelWithPhoto("frontalSmiling")
            const viewer = openViewer(model, "frontalSmiling")
            const area = part(viewer, "imageArea")
            const content = viewer.contentItem.item
            tryVerify(() => part(viewer, "photo").fittedSize.width > 0)

            // Zooming at a point right of the centre moves the photo left, keeping that point under the pointer.
            const pointer = Qt.point(area.width * 0.6, area.height / 2)
            mouseWheel(area, pointer.x, pointer.y, 0, 480)
            verify(content.zoom > 1.5, "zoom " + content.zoom)
            const offset = pointer.x - area.width / 2
            fuzzyCompare(content.panX, offset - content.zoom * offset, 1)
            compare(content.panY, 0)

            const before = content.panX
            mouseDrag(area, area.width / 2, area.height / 2, 60, 40)
            verify(content.panX > before + 20, "dragged right: " + before + " → " + content.panX)
            verify(content.panY > 0 || part(viewer, "photo").fittedSize.height * content.zoom <= area.height)

            keyClick(Qt.Key_0)
            compare(content.zoom, 1)
            compare(content.panX, 0)
        }

        function test_drawnStrokesAreStoredAndUndone() {
            const model = modelWithPhoto("frontalSmiling")
            const viewer = openViewer(model, "frontalSmiling")
            const canvas = part(viewer, "annotationCanvas")
            verify(canvas.width > 0 && canvas.height > 0)
            verify(!part(viewer, "undoButton").enabled)

            mouseClick(part(viewer, "drawToggle"))
            mouseClick(part(viewer, "colour_#1971C2"))
            mousePress(canvas, 10, 10)
            mouseMove(canvas, canvas.width / 2, canvas.height / 2)
            // Past the right edge: the point lands on it.
            mouseMove(canvas, canvas.width + 40, canvas.height / 2)
            mouseRelease(canvas, canvas.width + 40, canvas.height / 2)

            const strokes = storedStrokes(model)
            compare(strokes.length, 1)
            compare(strokes[0].colorHex, "#1971C2")
            compare(strokes[0].width, 0.006)
            compare(strokes[0].points.length, 3)
            compare(strokes[0].points[2].x, 1)
            fuzzyCompare(strokes[0].points[1].y, 0.5, 0.02)

            // A click without movement leaves no stroke.
            mouseClick(canvas, 30, 30)
            compare(canvas.currentPointCount, 0)
            compare(storedStrokes(model).length, 1)

            mouseClick(part(viewer, "undoButton"))
            compare(storedStrokes(model).length, 0)
            verify(!part(viewer, "undoButton").enabled)
            verify(!part(viewer, "clearButton").enabled)
        }

        function test_reopenedViewerShowsTheStoredStrokes() {
            const model = modelWithPhoto("frontalSmiling")
            model.photos.setAnnotations("frontalSmiling", [
                { colorHex: "#000000", width: 0.01, points: [{ x: 0.1, y: 0.1 }, { x: 0.9, y: 0.9 }] }
            ])
            const viewer = openViewer(model, "frontalSmiling")
            compare(part(viewer, "annotationCanvas").strokeCount, 1)
        }

        function test_clearAsksNamingTheStrokesAndThePhoto() {
            const model = modelWithPhoto("frontalSmiling")
            const stroke = { colorHex: "#000000", width: 0.01, points: [{ x: 0.1, y: 0.1 }, { x: 0.9, y: 0.9 }] }
            model.photos.setAnnotations("frontalSmiling", [stroke, stroke, stroke])
            const viewer = openViewer(model, "frontalSmiling")
            const confirmation = findChild(viewer, "clearAnnotationsConfirmation")
            verify(confirmation)

            mouseClick(part(viewer, "clearButton"))
            tryCompare(confirmation, "opened", true)
            compare(confirmation.title,
                    "Clear the 3 annotations on the Frontal (smiling) photo of CASE-1 (T0)? This can't be undone.")
            keyClick(Qt.Key_Escape)
            tryCompare(confirmation, "opened", false)
            verify(viewer.opened, "Escape closes the question, not the viewer")
            compare(storedStrokes(model).length, 3)

            mouseClick(part(viewer, "clearButton"))
            tryCompare(confirmation, "opened", true)
            mouseClick(findChild(confirmation.footer, "cancelButton"))
            tryCompare(confirmation, "opened", false)
            compare(storedStrokes(model).length, 3)

            mouseClick(part(viewer, "clearButton"))
            tryCompare(confirmation, "opened", true)
            const accept = findChild(confirmation.footer, "acceptButton")
            compare(accept.text, "Clear Annotations")
            mouseClick(accept)
            compare(storedStrokes(model).length, 0)
            verify(!part(viewer, "clearButton").enabled)
        }

        function test_cropPresetsAndOriginal() {
            const model = modelWithPhoto("frontalSmiling")
            const viewer = openViewer(model, "frontalSmiling")
            mouseClick(part(viewer, "crop_1:1"))
            fuzzyCompare(model.photos.series.photos[0].crop.width, 0.75, 1e-9)
            mouseClick(part(viewer, "crop_Original"))
            compare(model.photos.series.photos[0].crop.width, 1)
            compare(model.photos.series.photos[0].crop.height, 1)
        }

        function test_manualOpensTheCropEditorOnTheSlotsPhoto() {
            const model = modelWithPhoto("frontalSmiling")
            const viewer = openViewer(model, "frontalSmiling")
            mouseClick(part(viewer, "crop_1:1"))
            mouseClick(part(viewer, "manualCropButton"))
            const loader = part(viewer, "cropEditorLoader")
            tryVerify(() => loader.item && loader.item.opened)
            fuzzyCompare(loader.item.cropState.rect.width, 0.75, 1e-9)
            loader.item.close()
            tryCompare(loader, "active", false)
        }

        function test_intraoralSlotHasNoAnonymiseButton() {
            const model = TestLibrary.createModel()
            model.patients.addPatient("CASE-1")
            const extraoral = openViewer(model, "profileLeft")
            verify(part(extraoral, "anonymiseButton").visible)
            extraoral.close()
            const intraoral = openViewer(model, "buccalRight")
            verify(!part(intraoral, "anonymiseButton").visible)
            // Without a photo there is nothing to draw on.
            compare(part(intraoral, "annotationCanvas").width, 0)
        }

        function test_escapeClosesTheViewer() {
            const viewer = openViewer(modelWithPhoto("frontalSmiling"), "frontalSmiling")
            const dismissed = createTemporaryObject(signalSpyComponent, root, { target: viewer, signalName: "dismissed" })
            keyClick(Qt.Key_Escape)
            tryCompare(viewer, "opened", false)
            compare(dismissed.count, 1)
        }
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
}

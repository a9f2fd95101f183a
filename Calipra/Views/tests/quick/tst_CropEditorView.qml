import QtQuick
import QtTest
import Calipra
import CalipraTest

Item {
    id: root
    width: 800
    height: 700

    Component {
        id: editorComponent
        CropEditorView {
            slot: "frontalRest"
            slotName: "Frontal (rest)"
            shown: true
        }
    }

    TestCase {
        name: "CropEditorView"
        when: windowShown

        // A model whose frontal slot holds a 400 × 200 photo cropped to its middle.
        function modelWithPhoto() {
            const model = TestLibrary.createModel()
            model.patients.addPatient("CASE-1")
            model.imports.importImage(TestLibrary.createImage(400, 200), "frontalRest")
            model.photos.setCrop("frontalRest", 0.25, 0.25, 0.5, 0.5)
            return model
        }

        function photo(model) {
            return model.photos.series.photos.find(p => p.slot === "frontalRest")
        }

        function openEditor(model, photoMap) {
            const editor = createTemporaryObject(editorComponent, root, { model: model, photo: photoMap })
            verify(editor)
            tryCompare(editor, "opened", true)
            return editor
        }

        function compareCrop(crop, expected) {
            fuzzyCompare(crop.x, expected[0], 1e-9)
            fuzzyCompare(crop.y, expected[1], 1e-9)
            fuzzyCompare(crop.width, expected[2], 1e-9)
            fuzzyCompare(crop.height, expected[3], 1e-9)
        }

        // The whole stored file is shown, not the cropped photo.
        function test_startsFromTheRecordsCropOnTheStoredFile() {
            const model = modelWithPhoto()
            const editor = openEditor(model, photo(model))
            verify(findChild(editor.contentItem, "editorContent").visible)
            compare(findChild(editor.contentItem, "cropArea").imageSize, Qt.size(400, 200))
            compareCrop(editor.cropState.rect, [0.25, 0.25, 0.5, 0.5])
        }

        function test_applyWritesTheFullFrameOrAPreset_data() {
            return [
                { tag: "full", button: "fullButton", crop: [0, 0, 1, 1] },
                { tag: "square", button: "preset 1:1", crop: [0.25, 0, 0.5, 1] },
            ]
        }

        function test_applyWritesTheFullFrameOrAPreset(data) {
            const model = modelWithPhoto()
            const editor = openEditor(model, photo(model))
            mouseClick(findChild(editor.contentItem, data.button))
            mouseClick(findChild(editor.contentItem, "applyButton"))
            tryCompare(editor, "opened", false)
            compareCrop(photo(model).crop, data.crop)
        }

        function test_draggingAndPressingReturnAppliesTheShownRectangle() {
            const model = modelWithPhoto()
            const editor = openEditor(model, photo(model))
            const area = findChild(editor.contentItem, "cropArea")
            compare(area.width, 620)
            // Positions in the area, which stays put while the handles move: the bottom-right handle
            // at (465, 232.5), 62 pt to the right, a tenth of the width.
            mouseDrag(area, 462, 230, 62, 0)
            compareCrop(editor.cropState.rect, [0.25, 0.25, 0.6, 0.5])
            // A shorter drag than the threshold does nothing (mouseDrag would cross the threshold).
            mousePress(area, 300, 150)
            mouseMove(area, 303, 153)
            mouseMove(area, 306, 156)
            mouseRelease(area, 306, 156)
            compareCrop(editor.cropState.rect, [0.25, 0.25, 0.6, 0.5])
            // Dragging inside the frame moves it; past the right edge it stops there.
            mouseDrag(area, 300, 150, 62, 0)
            compareCrop(editor.cropState.rect, [0.35, 0.25, 0.6, 0.5])
            mouseDrag(area, 300, 150, 124, 0)
            compareCrop(editor.cropState.rect, [0.4, 0.25, 0.6, 0.5])
            keyClick(Qt.Key_Return)
            tryCompare(editor, "opened", false)
            compareCrop(photo(model).crop, [0.4, 0.25, 0.6, 0.5])
        }

        function test_cancelLeavesTheRecord() {
            const model = modelWithPhoto()
            const editor = openEditor(model, photo(model))
            mouseClick(findChild(editor.contentItem, "fullButton"))
            mouseClick(findChild(editor.contentItem, "cancelButton"))
            tryCompare(editor, "opened", false)
            compareCrop(photo(model).crop, [0.25, 0.25, 0.5, 0.5])
        }

        function test_anUnreadableFileLeavesTheSheetEmpty() {
            const model = modelWithPhoto()
            const missing = Object.assign({}, photo(model), { fileRef: "missing.png" })
            const editor = openEditor(model, missing)
            verify(!findChild(editor.contentItem, "editorContent").visible)
        }
    }
}

import QtQuick
import QtTest
import Calipra

Item {
    id: root
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "WorkProgressOverlay"
        when: windowShown

        Component {
            id: overlayComponent
            WorkProgressOverlay {
                anchors.fill: parent
            }
        }

        Component {
            id: clickTarget
            MouseArea {
                property int presses: 0
                anchors.fill: parent
                onPressed: presses += 1
            }
        }

        function test_counts_data() {
            return [
                { tag: "total 0 measures against 1", done: 0, total: 0, to: 1, position: 0, text: "Importing… 0/0" },
                { tag: "done without a total", done: 2, total: 0, to: 1, position: 1, text: "Importing… 2/0" },
                { tag: "part of the way", done: 3, total: 12, to: 12, position: 0.25, text: "Importing… 3/12" },
                { tag: "finished", done: 12, total: 12, to: 12, position: 1, text: "Importing… 12/12" },
            ]
        }

        function test_counts(data) {
            const overlay = createTemporaryObject(overlayComponent, root, { done: data.done, total: data.total })
            verify(overlay)
            const bar = findChild(overlay, "bar")
            compare(bar.to, data.to)
            compare(bar.value, Math.min(data.done, data.to))
            fuzzyCompare(bar.position, data.position, 1e-9)
            compare(findChild(overlay, "counts").text, data.text)
        }

        function test_verbAndDimming() {
            const overlay = createTemporaryObject(overlayComponent, root,
                                                  { done: 1, total: 4, verb: "Exporting…" })
            compare(findChild(overlay, "counts").text, "Exporting… 1/4")
            fuzzyCompare(overlay.color.a, 0.45, 0.01)
            compare(overlay.color.r, 0)
        }

        // Work that cannot count its steps moves the bar and names itself only.
        function test_indeterminateShowsTheVerbAlone() {
            const overlay = createTemporaryObject(overlayComponent, root,
                                                  { done: 0, total: 0, verb: "Restoring backup…", indeterminate: true })
            verify(findChild(overlay, "bar").indeterminate)
            compare(findChild(overlay, "counts").text, "Restoring backup…")
        }

        function test_blocksClicksUnderneath() {
            const target = createTemporaryObject(clickTarget, root)
            const overlay = createTemporaryObject(overlayComponent, root, { done: 0, total: 3 })
            verify(target && overlay)
            mouseClick(root, 10, 10)
            compare(target.presses, 0)
            overlay.destroy()
            wait(0)
            mouseClick(root, 10, 10)
            compare(target.presses, 1)
        }
    }
}

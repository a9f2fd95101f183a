import QtQuick
import QtTest
import Calipra

Item {
    id: root
    width: 200
    height: 200

    TestCase {
        id: testCase
        name: "ProgressRing"
        when: windowShown

        Component {
            id: ringComponent
            ProgressRing {}
        }

        function ring(filled, total, complete, size) {
            const created = createTemporaryObject(ringComponent, root,
                                                  { filled: filled, total: total, complete: complete, size: size })
            verify(created)
            return created
        }

        function test_drawing_data() {
            return [
                { tag: "total 0 draws an empty arc", filled: 0, total: 0, complete: false, size: 46,
                  fraction: 0, counts: true, checkmark: false, lineWidth: 46 * 0.11 },
                { tag: "filled without a total stays empty", filled: 3, total: 0, complete: false, size: 46,
                  fraction: 0, counts: true, checkmark: false, lineWidth: 46 * 0.11 },
                { tag: "large ring shows the counts", filled: 4, total: 10, complete: false, size: 46,
                  fraction: 0.4, counts: true, checkmark: false, lineWidth: 46 * 0.11 },
                { tag: "large complete ring shows a check mark", filled: 10, total: 10, complete: true, size: 46,
                  fraction: 1, counts: false, checkmark: true, lineWidth: 46 * 0.11 },
                { tag: "exactly 36 is large", filled: 2, total: 10, complete: false, size: 36,
                  fraction: 0.2, counts: true, checkmark: false, lineWidth: 36 * 0.11 },
                { tag: "small ring shows no numbers", filled: 3, total: 10, complete: false, size: 18,
                  fraction: 0.3, counts: false, checkmark: false, lineWidth: 3 },
                { tag: "small complete ring shows a check mark", filled: 10, total: 10, complete: true, size: 18,
                  fraction: 1, counts: false, checkmark: true, lineWidth: 3 },
            ]
        }

        function test_drawing(data) {
            const r = ring(data.filled, data.total, data.complete, data.size)
            compare(r.width, data.size)
            compare(r.height, data.size)
            compare(r.fraction, data.fraction)
            fuzzyCompare(r.lineWidth, data.lineWidth, 1e-9)
            compare(findChild(r, "counts").visible, data.counts)
            compare(findChild(r, "checkmark").visible, data.checkmark)
            compare(findChild(r, "arc").color, data.complete ? Theme.complete : Theme.accent)
        }

        function test_checkmarkSize() {
            fuzzyCompare(findChild(ring(10, 10, true, 50), "checkmark").font.pixelSize, 17, 0.5)
            fuzzyCompare(findChild(ring(10, 10, true, 20), "checkmark").font.pixelSize, 10, 0.5)
        }

        function test_fractionChangeAnimates() {
            const r = ring(0, 10, false, 46)
            const arc = findChild(r, "arc")
            r.filled = 5
            verify(arc.fraction < 0.5)
            tryCompare(arc, "fraction", 0.5, 1000)
        }
    }
}

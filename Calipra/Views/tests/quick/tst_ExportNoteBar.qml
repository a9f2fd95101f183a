import QtQuick
import QtTest
import Calipra

// The note that names what an export wrote, without stopping the user.
Item {
    id: root
    width: 900
    height: 600

    // Stands in for the model's exports: what the last export wrote, and its dismissal.
    Component {
        id: exportsComponent
        QtObject {
            property var lastExport: null
            function dismissLastExport() { lastExport = null }
        }
    }

    Component {
        id: noteComponent
        ExportNoteBar {}
    }

    TestCase {
        name: "ExportNoteBar"
        when: windowShown

        function test_namesTheWrittenFileUntilClosed_data() {
            return [
                { tag: "file", written: { summary: "Exported “A-T0-ABO.jpg”.", path: "/out/A-T0-ABO.jpg", isFolder: false } },
                { tag: "folder", written: { summary: "Exported 3 ABO records from 2 patients.", path: "/out/batch", isFolder: true } },
            ]
        }

        function test_namesTheWrittenFileUntilClosed(data) {
            const exports = createTemporaryObject(exportsComponent, root)
            const note = createTemporaryObject(noteComponent, root, { exports: exports })
            verify(!note.visible)

            exports.lastExport = data.written
            verify(note.visible)
            compare(findChild(note, "exportNoteText").text, data.written.summary)
            compare(findChild(note, "exportNotePath").text, data.written.path)
            compare(findChild(note, "showInFolderButton").text, "Show in Folder")
            compare(findChild(note, "openExportButton").text, "Open")

            mouseClick(findChild(note, "dismissExportNote"))
            compare(exports.lastExport, null)
            verify(!note.visible)
        }
    }
}

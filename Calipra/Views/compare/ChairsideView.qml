import QtQuick
import QtQuick.Controls
import Calipra

// The chairside presentation: one slot's before and after photos on top of each other, dark and
// as large as the window, which goes full screen while it shows (F11 leaves and re-enters full
// screen). The pointer hides while it rests. Its content is made afresh, with the patient's series
// read, each time it opens. Escape closes it and gives the window back its size.
FlagDialog {
    id: sheet

    required property AppModel model

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? Math.max(900, parent.width) : 900
    height: parent ? Math.max(640, parent.height) : 640
    modal: true
    // Focus lets Escape close it and the arrow keys step through the slots.
    focus: true
    padding: 0
    background: Rectangle {
        color: "black"
    }

    // How the window was shown before the presentation took the screen.
    property int windowVisibility: Window.Windowed
    readonly property var hostWindow: parent ? parent.Window.window : null
    property bool pointerResting: false

    onOpened: {
        windowVisibility = hostWindow ? hostWindow.visibility : Window.Windowed
        hostWindow?.showFullScreen()
        restTimer.restart()
    }
    onClosed: {
        restTimer.stop()
        pointerResting = false
        if (hostWindow && hostWindow.visibility === Window.FullScreen)
            hostWindow.visibility = windowVisibility === Window.FullScreen ? Window.Windowed : windowVisibility
    }

    Shortcut {
        sequence: "F11"
        enabled: sheet.opened
        onActivated: {
            if (sheet.hostWindow.visibility === Window.FullScreen)
                sheet.hostWindow.showNormal()
            else
                sheet.hostWindow.showFullScreen()
        }
    }
    Timer {
        id: restTimer
        interval: 2000
        onTriggered: sheet.pointerResting = true
    }

    contentItem: Loader {
        active: sheet.visible
        sourceComponent: ChairsideContent {
            model: sheet.model
            onDone: sheet.close()

            HoverHandler {
                objectName: "restingPointer"
                cursorShape: sheet.pointerResting ? Qt.BlankCursor : Qt.ArrowCursor
                onPointChanged: {
                    sheet.pointerResting = false
                    restTimer.restart()
                }
            }
        }
    }
}

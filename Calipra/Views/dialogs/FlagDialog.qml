import QtQuick
import QtQuick.Controls

// A dialog shown while a window flag is set; however it is dismissed, it reports it so the
// flag can be cleared.
Dialog {
    required property bool shown

    signal dismissed()

    onShownChanged: shown ? open() : close()
    onClosed: dismissed()
    Component.onCompleted: if (shown) open()
}

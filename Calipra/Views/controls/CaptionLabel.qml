import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// A wrapped explanation under a control, in caption style and the secondary colour.
Label {
    Layout.fillWidth: true
    wrapMode: Text.WordWrap
    font.pixelSize: TextStyle.caption
    color: Theme.secondaryText
}

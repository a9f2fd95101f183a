import QtQuick
import Calipra

// A symbol of the window's icon set, drawn as a glyph of the bundled icon font.
Text {
    required property string symbol
    property real size: TextStyle.body

    font.family: IconFont.family
    font.pixelSize: size
    text: IconFont.glyph(symbol)
    color: Theme.primaryText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// One swatch per guide colour; the chosen one carries a thick accent ring.
ColumnLayout {
    id: picker

    required property AppModel model

    spacing: 6

    Label {
        text: qsTr("Empty-slot guide colour")
    }
    Row {
        spacing: 10

        Repeater {
            model: picker.model.settings.guideColors

            delegate: AbstractButton {
                id: swatch

                required property var modelData
                readonly property bool chosen: modelData.name === picker.model.settings.guideColorName

                objectName: "swatch_" + modelData.name
                implicitWidth: 24
                implicitHeight: 24
                hoverEnabled: true
                ToolTip.visible: hovered
                ToolTip.text: modelData.name
                Accessible.name: modelData.name
                onClicked: picker.model.settings.guideColorName = modelData.name

                background: Rectangle {
                    radius: width / 2
                    color: Qt.rgba(swatch.modelData.color.r, swatch.modelData.color.g, swatch.modelData.color.b, 0.55)
                    border.color: swatch.chosen ? Theme.accent : Theme.hairline
                    border.width: swatch.chosen ? 2.5 : 1
                }
            }
        }
    }
    CaptionLabel {
        text: qsTr("Pick the tint of the silhouette icons in empty slots.")
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The chairside view's top bar: the slot's name, the two stage pickers and the close button.
RowLayout {
    id: bar

    required property ChairsidePresentation presentation

    signal closeRequested()

    spacing: 14

    Label {
        objectName: "slotName"
        Layout.leftMargin: 20
        Layout.topMargin: 14
        Layout.bottomMargin: 14
        text: bar.presentation.slotName
        font.pixelSize: TextStyle.headline
        font.bold: true
        color: "white"
    }
    RowLayout {
        visible: bar.presentation.beforeStage !== "" && bar.presentation.afterStage !== ""
        spacing: 14

        ChairsideStagePicker {
            objectName: "beforePicker"
            label: qsTr("Before")
            stages: bar.presentation.stagesWithPhoto
            value: bar.presentation.beforeStage
            onChosen: stage => bar.presentation.beforeStage = stage
        }
        Icon {
            symbol: "arrow.right"
            color: Qt.rgba(1, 1, 1, 0.6)
        }
        ChairsideStagePicker {
            objectName: "afterPicker"
            label: qsTr("After")
            stages: bar.presentation.stagesWithPhoto
            value: bar.presentation.afterStage
            onChosen: stage => bar.presentation.afterStage = stage
        }
    }
    Item {
        Layout.fillWidth: true
    }
    PlainButton {
        objectName: "closeButton"
        Layout.rightMargin: 20
        symbol: "xmark.circle.fill"
        font.pixelSize: TextStyle.title2
        textColor: Qt.rgba(1, 1, 1, 0.8)
        Accessible.name: qsTr("Close")
        onClicked: bar.closeRequested()
    }
}

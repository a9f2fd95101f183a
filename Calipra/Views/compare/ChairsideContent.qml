import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The chairside view's content: the top bar, the divider area and the slot stepper, or a note
// when no slot has photos at two stages.
Item {
    id: content

    required property AppModel model

    signal done()

    ChairsidePresentation {
        id: presentation
        objectName: "presentation"
        model: content.model
    }

    readonly property bool hasSlots: presentation.comparableSlots.length > 0

    ColumnLayout {
        objectName: "noComparableSlots"
        visible: !content.hasSlots
        anchors.centerIn: parent
        spacing: 12

        Icon {
            Layout.alignment: Qt.AlignHCenter
            symbol: "rectangle.on.rectangle.slash"
            size: 40
            color: Qt.rgba(1, 1, 1, 0.6)
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Need the same view in at least two stages")
            color: Qt.rgba(1, 1, 1, 0.8)
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Add photos to T0 and a later stage, then come back.")
            font.pixelSize: TextStyle.caption
            color: Qt.rgba(1, 1, 1, 0.5)
        }
        PlainButton {
            objectName: "emptyDoneButton"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Done")
            textColor: "white"
            onClicked: content.done()
        }
    }

    ColumnLayout {
        visible: content.hasSlots
        anchors.fill: parent
        spacing: 0

        ChairsideTopBar {
            Layout.fillWidth: true
            presentation: presentation
            onCloseRequested: content.done()
        }
        ChairsideSlider {
            objectName: "slider"
            Layout.fillWidth: true
            Layout.fillHeight: true
            presentation: presentation
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 14
            Layout.bottomMargin: 14

            PlainButton {
                objectName: "previousButton"
                symbol: "chevron.left"
                textColor: "white"
                Accessible.name: qsTr("Previous photo")
                onClicked: presentation.step(-1)
            }
            Label {
                objectName: "slotPosition"
                Layout.preferredWidth: 60
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("%1 / %2").arg(presentation.slotIndex + 1).arg(presentation.comparableSlots.length)
                font.pixelSize: TextStyle.caption
                color: Qt.rgba(1, 1, 1, 0.7)
            }
            PlainButton {
                objectName: "nextButton"
                symbol: "chevron.right"
                textColor: "white"
                Accessible.name: qsTr("Next photo")
                onClicked: presentation.step(1)
            }
        }
    }

    Shortcut {
        sequence: "Left"
        enabled: content.hasSlots
        onActivated: presentation.step(-1)
    }
    Shortcut {
        sequence: "Right"
        enabled: content.hasSlots
        onActivated: presentation.step(1)
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The treatment stages as a row of segments that scrolls once a long treatment has more than
// fit: each label keeps the width it needs, and only a name longer than a segment may be is
// elided. The stage on show is scrolled into view. Left and Right on a segment choose the stage
// beside it and take the keyboard there.
RowLayout {
    id: bar

    required property var stages
    required property string value
    // The widest a single segment grows before its name is elided.
    property real segmentMaximumWidth: 140

    signal chosen(string stage)

    function chooseBeside(index, step) {
        const beside = segments.children[index + step]
        if (index + step < 0 || index + step >= stages.length || !beside)
            return
        chosen(stages[index + step])
        beside.forceActiveFocus(Qt.TabFocusReason)
    }

    spacing: 10

    Label {
        text: qsTr("Stage")
    }
    Flickable {
        id: strip

        objectName: "stageStrip"
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        Layout.preferredWidth: segments.implicitWidth
        Layout.maximumWidth: segments.implicitWidth
        implicitHeight: segments.implicitHeight
        contentWidth: segments.implicitWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar {
            objectName: "stageScrollBar"
        }

        onWidthChanged: showChosen()
        Component.onCompleted: showChosen()

        function showChosen() {
            const shown = segments.children[bar.stages.indexOf(bar.value)]
            if (!shown || contentWidth <= width)
                return
            if (shown.x < contentX)
                contentX = shown.x
            else if (shown.x + shown.width > contentX + width)
                contentX = shown.x + shown.width - width
        }

        Row {
            id: segments

            onImplicitWidthChanged: strip.showChosen()

            Repeater {
                model: bar.stages

                delegate: SegmentButton {
                    required property string modelData
                    required property int index

                    objectName: "segment_" + index
                    width: Math.min(implicitWidth, bar.segmentMaximumWidth)
                    text: modelData
                    chosen: modelData === bar.value
                    onChosenChanged: if (chosen) Qt.callLater(strip.showChosen)
                    onClicked: bar.chosen(modelData)
                    Keys.onLeftPressed: bar.chooseBeside(index, -1)
                    Keys.onRightPressed: bar.chooseBeside(index, 1)
                }
            }
        }
    }
}

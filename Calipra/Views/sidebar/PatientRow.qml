import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// One patient of the sidebar list. It draws the selection the model holds and reports clicks
// with the keyboard modifiers held at that moment.
Rectangle {
    id: row

    required property string patientID
    required property string title
    // In the multi-selection.
    required property bool multi
    // The selected patient while nothing is multi-selected.
    required property bool current
    // Progress of the patient's fullest series, when it has a filled photo slot.
    required property bool hasProgress
    required property int filled
    required property int total
    required property bool complete
    // The row the list's keys start from, while the list has the keyboard.
    property bool keyboardFocus: false

    readonly property bool highlighted: multi || current

    signal clicked(int modifiers)
    signal contextMenuRequested(point position)

    implicitHeight: content.implicitHeight + 12
    Accessible.role: Accessible.ListItem
    Accessible.name: title
    Accessible.selectable: true
    Accessible.selected: highlighted
    radius: 8
    color: multi ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.2)
                 : current ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.14) : "transparent"
    border.width: keyboardFocus ? 2 : 1
    border.color: keyboardFocus ? Theme.accent
                                : highlighted ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.5) : "transparent"

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 9

        Icon {
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            symbol: "person.crop.square"
            size: 15
            color: row.highlighted ? Theme.accent : Theme.secondaryText
        }
        Label {
            objectName: "title"
            Layout.fillWidth: true
            text: row.title
            elide: Text.ElideRight
            maximumLineCount: 1
            font.weight: row.highlighted ? Font.DemiBold : Font.Normal
        }
        Icon {
            objectName: "multiCheckmark"
            visible: row.multi
            symbol: "checkmark.circle.fill"
            size: TextStyle.caption + 3
            color: Theme.accent
        }
        // The ring is too small for numbers inside; the count stands beside it.
        Label {
            objectName: "ringCount"
            visible: ring.visible && !row.complete
            text: row.filled + "/" + row.total
            font.pixelSize: TextStyle.caption
            color: Theme.secondaryText
        }
        ProgressRing {
            id: ring
            objectName: "ring"
            visible: !row.multi && row.hasProgress
            filled: row.filled
            total: row.total
            complete: row.complete
            size: 18
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                row.contextMenuRequested(Qt.point(mouse.x, mouse.y))
            else
                row.clicked(mouse.modifiers)
        }
    }
}

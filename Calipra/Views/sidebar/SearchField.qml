import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The patient search: the text lives in the window's state.
Rectangle {
    id: search

    required property WindowState state

    // Down or Enter in the field: the list of what it found is to take the keyboard. Escape
    // clears the search.
    signal listRequested()

    implicitHeight: content.implicitHeight + 10
    radius: 8
    color: Theme.surface
    border.color: Theme.hairline
    border.width: 1

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 6

        Icon {
            symbol: "magnifyingglass"
            size: TextStyle.caption + 3
            color: Theme.secondaryText
        }
        TextField {
            objectName: "searchField"
            Layout.fillWidth: true
            placeholderText: qsTr("Search")
            Accessible.name: qsTr("Search patients")
            text: search.state.patientSearch
            onTextEdited: search.state.patientSearch = text
            Keys.onDownPressed: search.listRequested()
            Keys.onEscapePressed: event => {
                event.accepted = text !== ""
                search.state.patientSearch = ""
            }
            onAccepted: search.listRequested()
            background: null
            padding: 0
        }
        PlainButton {
            objectName: "clearSearchButton"
            visible: search.state.patientSearch !== ""
            symbol: "xmark.circle.fill"
            textColor: Theme.secondaryText
            Accessible.name: qsTr("Clear search")
            onClicked: search.state.patientSearch = ""
        }
    }
}

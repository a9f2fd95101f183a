import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The searchable, grouped patient list. Selection lives in the model; this only draws it and
// passes clicks on with their modifiers. Rows are made as they scroll into view.
ScrollView {
    id: list

    required property AppModel model
    required property WindowState state
    required property SidebarListing listing

    function rowClicked(patientID, modifiers) {
        if (modifiers & Qt.ControlModifier)
            model.patients.commandClickPatient(patientID)
        else if (modifiers & Qt.ShiftModifier)
            model.patients.shiftClickPatient(patientID, listing.visibleOrder)
        else
            model.patients.clickPatient(patientID)
    }

    contentWidth: availableWidth
    ScrollBar.vertical.policy: ScrollBar.AsNeeded

    ListView {
        id: rows

        topMargin: 6
        bottomMargin: 6
        leftMargin: 6
        rightMargin: 6
        spacing: 3
        boundsBehavior: Flickable.StopAtBounds
        model: PatientListModel {
            id: patientRows
            listing: list.listing
            collapsedGroups: list.state.collapsedGroups
        }

        section.property: list.listing.showsGroups ? "group" : ""
        section.delegate: GroupHeader {
            required property string section
            readonly property var counts: patientRows.groupCounts[section]

            width: rows.width - 12
            name: section
            collapsed: list.state.collapsedGroups.indexOf(section) >= 0
            count: counts ? counts.count : 0
            completeCount: counts ? counts.completeCount : 0
            onToggled: list.state.toggleCollapsed(section)
        }

        delegate: PatientRow {
            required property bool hidden

            width: rows.width - 12
            visible: !hidden
            height: hidden ? 0 : implicitHeight
            hasProgress: filled >= 1
            total: list.listing.photoSlotCount
            onClicked: modifiers => list.rowClicked(patientID, modifiers)
            onContextMenuRequested: position => rowMenu.openFor(patientID, this, position)
        }
    }

    PatientRowMenu {
        id: rowMenu
        objectName: "rowMenu"
        model: list.model
        state: list.state
        listing: list.listing
    }
}

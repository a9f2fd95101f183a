import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The searchable, grouped patient list. Selection lives in the model; this only draws it and
// passes clicks on with their modifiers. Rows are made as they scroll into view. With the
// keyboard focus, the arrows, Home, End and the page keys select, Enter opens the selected
// patient, the menu key (or Shift+F10) opens its menu, and typing selects the first patient whose
// code or name starts with what was typed.
ScrollView {
    id: list

    required property AppModel model
    required property WindowState state
    required property SidebarListing listing
    // What was typed without a pause; a pause starts it afresh.
    property string typed: ""

    // Enter on a patient: its sheet is to take the keyboard.
    signal opened()

    function focusRows() {
        rows.forceActiveFocus(Qt.TabFocusReason)
    }

    function select(patientID) {
        if (patientID !== "")
            model.patients.clickPatient(patientID)
    }

    function keyPressed(event) {
        const page = Math.max(1, Math.floor(rows.height / 36))
        switch (event.key) {
        case Qt.Key_Up:
            select(patientRows.patientAfter(-1))
            break
        case Qt.Key_Down:
            select(patientRows.patientAfter(1))
            break
        case Qt.Key_PageUp:
            select(patientRows.patientAfter(-page))
            break
        case Qt.Key_PageDown:
            select(patientRows.patientAfter(page))
            break
        case Qt.Key_Home:
            select(patientRows.patientAfter(-rows.count))
            break
        case Qt.Key_End:
            select(patientRows.patientAfter(rows.count))
            break
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (patientRows.currentRow >= 0)
                opened()
            break
        case Qt.Key_Menu:
            openRowMenu()
            break
        case Qt.Key_F10:
            if (!(event.modifiers & Qt.ShiftModifier))
                return
            openRowMenu()
            break
        default:
            if (!typeAhead(event))
                return
        }
        event.accepted = true
    }

    function openRowMenu() {
        const row = rows.currentItem
        if (row && patientRows.currentRow >= 0)
            rowMenu.openFor(row.patientID, row, Qt.point(row.width / 2, row.height / 2))
    }

    // Letters, digits and the like, but no key held with Ctrl or Alt and no space to begin with.
    function typeAhead(event) {
        const text = event.text
        if (text === "" || text.charCodeAt(0) < 32 || (typed === "" && text.trim() === "")
                || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)))
            return false
        typed += text
        typingPause.restart()
        select(patientRows.patientStartingWith(typed))
        return true
    }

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
        objectName: "patientRows"

        activeFocusOnTab: true
        keyNavigationEnabled: false
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Patients")
        Keys.onPressed: event => list.keyPressed(event)
        onActiveFocusChanged: list.typed = ""

        // Inside the view: the scroll view takes a lone view as its own flickable.
        Timer {
            id: typingPause
            interval: 1000
            onTriggered: list.typed = ""
        }
        // The view's current row, which holds the keyboard inside it, is the selected patient's.
        Connections {
            target: patientRows
            function onCurrentRowChanged() {
                rows.followSelection()
            }
        }
        Component.onCompleted: followSelection()

        function followSelection() {
            currentIndex = patientRows.currentRow
            if (currentIndex >= 0)
                positionViewAtIndex(currentIndex, ListView.Contain)
        }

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

        // Said where a search leaves nothing to list.
        header: Label {
            objectName: "noMatchLabel"
            width: rows.width - 12
            visible: rows.count === 0 && list.state.patientSearch !== ""
            height: visible ? implicitHeight + 24 : 0
            topPadding: 12
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("No patients match")
            color: Theme.secondaryText
        }

        delegate: PatientRow {
            required property bool hidden
            required property int index

            objectName: "patientRow"
            width: rows.width - 12
            visible: !hidden
            height: hidden ? 0 : implicitHeight
            hasProgress: filled >= 1
            total: list.listing.photoSlotCount
            keyboardFocus: rows.activeFocus && index === patientRows.currentRow
            onClicked: modifiers => {
                rows.forceActiveFocus(Qt.MouseFocusReason)
                list.rowClicked(patientID, modifiers)
            }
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

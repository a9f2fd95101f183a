import QtQuick

// Moves the keyboard focus between the cells of the photo sheet with the arrow keys: left and
// right in reading order, up and down to the same column of the row above or below, across the
// sections.
QtObject {
    id: navigation

    // The sheet's repeater of SheetSections.
    required property Repeater sections

    // The cells as the rows of the sections' grids, top to bottom.
    function rows() {
        const rows = []
        for (let s = 0; s < sections.count; ++s) {
            const section = sections.itemAt(s)
            for (let i = 0; i < section.cellCount; ++i) {
                if (i % section.columns === 0)
                    rows.push([])
                rows[rows.length - 1].push(section.cellAt(i))
            }
        }
        return rows
    }

    // The cell the arrow key leads to from the cell; null at the sheet's edge.
    function neighbour(cell, key) {
        const grid = rows()
        const row = grid.findIndex(cells => cells.indexOf(cell) >= 0)
        if (row < 0)
            return null
        const column = grid[row].indexOf(cell)
        const reading = [].concat(...grid)
        const index = reading.indexOf(cell)
        switch (key) {
        case Qt.Key_Left:
            return index > 0 ? reading[index - 1] : null
        case Qt.Key_Right:
            return index + 1 < reading.length ? reading[index + 1] : null
        case Qt.Key_Up:
            return row > 0 ? grid[row - 1][Math.min(column, grid[row - 1].length - 1)] : null
        case Qt.Key_Down:
            return row + 1 < grid.length ? grid[row + 1][Math.min(column, grid[row + 1].length - 1)] : null
        }
        return null
    }

    // Focuses the sheet's first cell; false while it has none.
    function focusFirst() {
        const grid = rows()
        if (grid.length > 0 && grid[0].length > 0)
            grid[0][0].forceActiveFocus(Qt.TabFocusReason)
        return grid.length > 0
    }

    // Focuses the cell of the slot (a raw value), as the viewer closes on a photo it stepped to.
    function focusSlot(slot) {
        const cell = [].concat(...rows()).find(candidate => candidate.slot === slot)
        if (cell)
            cell.forceActiveFocus(Qt.TabFocusReason)
    }

    // Focuses the neighbour; false when there is none, so the key can go elsewhere.
    function move(cell, key) {
        const target = neighbour(cell, key)
        if (target)
            target.forceActiveFocus(Qt.TabFocusReason)
        return !!target
    }
}

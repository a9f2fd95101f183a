import QtQuick
import Calipra

// Moving a slot's photo onto another slot by dragging it, shared by the sheet's cells and drawn
// above them: a picture of the photo follows the pointer, the slot under it is marked, and
// letting go there moves the photo, swapping it with one that is there.
Item {
    id: drag

    required property AppModel model
    required property SlotNavigation navigation

    // The raw values of the slot dragged from and of the slot under the pointer; empty for none.
    property string sourceSlot: ""
    property string targetSlot: ""
    // The photo dragged, or null.
    property var record: null

    readonly property bool active: sourceSlot !== ""

    // It only draws: the cells below take every click and drop.
    enabled: false
    z: 10

    function begin(cell) {
        sourceSlot = cell.slot
        record = cell.record
    }

    // The pointer is at the point of the cell the drag began in.
    function moveTo(origin, point) {
        const here = drag.mapFromItem(origin, point.x, point.y)
        picture.x = here.x - picture.width / 2
        picture.y = here.y - picture.height / 2
        const target = cellAt(origin, point)
        targetSlot = target && target.slot !== sourceSlot ? target.slot : ""
    }

    function finish() {
        const from = sourceSlot
        const to = targetSlot
        cancel()
        if (from !== "" && to !== "")
            model.photos.movePhoto(from, to)
    }

    function cancel() {
        sourceSlot = ""
        targetSlot = ""
        record = null
    }

    function cellAt(origin, point) {
        for (const row of navigation.rows()) {
            for (const cell of row) {
                if (cell.contains(cell.mapFromItem(origin, point.x, point.y)))
                    return cell
            }
        }
        return null
    }

    PhotoPicture {
        id: picture
        objectName: "dragPicture"
        visible: drag.active
        width: 120
        height: sourceSize.width > 0 ? width * sourceSize.height / sourceSize.width : 90
        opacity: 0.85
        model: drag.model
        photo: drag.record
        source: PhotoPicture.CachedThumbnail
        maxPixel: 900
        radius: 8
    }
}

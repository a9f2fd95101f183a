import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// Above the slots: the photo size, the same setting as in Settings, at hand while sorting.
RowLayout {
    id: toolbar

    required property AppModel model

    spacing: 8

    Item {
        Layout.fillWidth: true
    }
    Icon {
        symbol: "photo"
        size: 14
        color: Theme.secondaryText
    }
    Label {
        text: qsTr("Photo size")
        font.pixelSize: TextStyle.caption
        color: Theme.secondaryText
    }
    PhotoSizeSlider {
        objectName: "sheetPhotoSizeSlider"
        Layout.preferredWidth: 160
        model: toolbar.model
    }
    Label {
        objectName: "sheetPhotoSizeLabel"
        Layout.minimumWidth: 44
        text: qsTr("%1 px").arg(Math.trunc(toolbar.model.settings.slotPhotoHeight))
        font.pixelSize: TextStyle.caption
        color: Theme.secondaryText
    }
}

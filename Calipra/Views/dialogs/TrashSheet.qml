import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// Trashed patients of the active clinic: restore them, delete one for good, or empty the trash.
FlagDialog {
    id: sheet

    required property AppModel model

    width: 460
    height: 460
    anchors.centerIn: Overlay.overlay
    modal: true
    padding: 20

    readonly property TrashListModel patients: TrashListModel {
        model: sheet.model
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Label {
                text: qsTr("Trash")
                font.pixelSize: TextStyle.title2
                font.bold: true
            }
            Icon {
                symbol: "trash"
                size: TextStyle.title2 + 2
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "doneButton"
                text: qsTr("Done")
                highlighted: true
                onClicked: sheet.close()
            }
        }
        CaptionLabel {
            text: qsTr("Deleted patients are kept here. Restore them or remove them for good.")
        }
        ColumnLayout {
            objectName: "emptyTrash"
            visible: sheet.patients.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 8

            Item {
                Layout.fillHeight: true
            }
            Icon {
                Layout.alignment: Qt.AlignHCenter
                symbol: "trash"
                size: 40
                color: Theme.tertiaryText
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Trash is empty")
                font.pixelSize: TextStyle.title2
                font.bold: true
                color: Theme.secondaryText
            }
            Item {
                Layout.fillHeight: true
            }
        }
        ListView {
            objectName: "trashList"
            visible: sheet.patients.count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 2
            model: sheet.patients
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            // The row's title and photo count come from the list.
            delegate: TrashRow {
                required property string patientID
                required property int photoCount
                width: ListView.view.width
                onRestore: sheet.model.trash.restorePatient(patientID)
                onDeletePermanently: purgeConfirmation.ask(patientID, title, photoCount)
            }
        }
        RowLayout {
            visible: sheet.patients.count > 0
            Layout.fillWidth: true

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "emptyTrashButton"
                text: qsTr("Empty trash")
                palette.buttonText: Theme.destructive
                onClicked: emptyConfirmation.shown = true
            }
        }
    }

    // Done is the sheet's default action.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: sheet.opened && !emptyConfirmation.opened && !purgeConfirmation.opened
        onActivated: sheet.close()
    }

    ConfirmDialog {
        id: purgeConfirmation
        objectName: "purgeConfirmation"

        property string patientID: ""
        property string patientTitle: ""
        property int photoCount: 0

        function ask(id, patientName, photos) {
            patientID = id
            patientTitle = patientName
            photoCount = photos
            shown = true
        }

        shown: false
        title: qsTr("Delete %1 and its %n photo(s) for good? This can't be undone.", "", photoCount).arg(patientTitle)
        acceptText: qsTr("Delete for Good")
        onAccepted: sheet.model.trash.permanentlyDelete(patientID)
        onDismissed: shown = false
    }

    ConfirmDialog {
        id: emptyConfirmation
        objectName: "emptyTrashConfirmation"
        shown: false
        title: qsTr("Permanently delete all %n patient(s) in the Trash? This can't be undone.", "", sheet.patients.count)
        acceptText: qsTr("Empty trash")
        onAccepted: sheet.model.trash.emptyTrash()
        onDismissed: shown = false
    }
}

import QtQuick
import QtQuick.Controls
import Calipra

// Everything the selected patient's series can be exported as, plus the batch export and the
// encrypted backup of the whole library.
Menu {
    id: menu

    required property AppModel model
    // Shown beside "Print ABO record…"; the bar owning the menu carries the shortcut itself.
    required property string printShortcutText

    MenuItem {
        objectName: "exportABOItem"
        text: qsTr("ABO case record (JPEG)…")
        onTriggered: menu.model.exportABO()
    }
    ShortcutMenuItem {
        objectName: "printABOItem"
        text: qsTr("Print ABO record…")
        shortcutText: menu.printShortcutText
        onTriggered: menu.model.printABO()
    }
    MenuItem {
        objectName: "exportReportItem"
        text: qsTr("Patient report (PDF)…")
        onTriggered: menu.model.exportPatientReport()
    }
    MenuSeparator {}
    MenuItem {
        objectName: "exportSheetPDFItem"
        text: qsTr("Sheet PDF…")
        onTriggered: menu.model.exportSheet(true)
    }
    MenuItem {
        objectName: "exportSheetPNGItem"
        text: qsTr("Sheet PNG…")
        onTriggered: menu.model.exportSheet(false)
    }
    MenuSeparator {}
    MenuItem {
        objectName: "exportSlidesItem"
        text: qsTr("Slides (Keynote/PPT)…")
        onTriggered: menu.model.exportSlides()
    }
    MenuItem {
        objectName: "batchExportAllItem"
        text: qsTr("Batch: all patients…")
        onTriggered: menu.model.batchExportAll()
    }
    MenuItem {
        objectName: "encryptedBackupItem"
        text: qsTr("Encrypted backup…")
        onTriggered: menu.model.exportEncryptedBackup()
    }
    MenuItem {
        objectName: "restoreBackupItem"
        text: qsTr("Restore backup…")
        onTriggered: menu.model.restoreEncryptedBackup()
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The selected patient: header with the stages, the action bar and the photo sheet, scrolling
// together.
ScrollView {
    id: detail

    required property AppModel model
    required property WindowState state

    contentWidth: availableWidth
    ScrollBar.vertical.policy: ScrollBar.AlwaysOn

    ColumnLayout {
        width: detail.availableWidth
        spacing: 16

        PatientHeader {
            objectName: "patientHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 20
            model: detail.model
            state: detail.state
        }
        MainActionBar {
            objectName: "mainActionBar"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            visible: !detail.model.selectionMode
            model: detail.model
            state: detail.state
        }
        PhotoBatchBar {
            objectName: "photoBatchBar"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            visible: detail.model.selectionMode
            model: detail.model
        }
        ABOSheetView {
            objectName: "photoSheet"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
            model: detail.model
        }
    }
}

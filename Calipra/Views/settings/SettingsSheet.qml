import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// Clinic branding and the preferences. Every control shows the model's current value and writes
// through its setter at once; only the clinic name is kept here until Return or Done.
FlagDialog {
    id: sheet

    required property AppModel model

    // The text of the clinic-name field, read from the model each time the sheet opens.
    property string name: ""

    width: 460
    height: 600
    anchors.centerIn: Overlay.overlay
    modal: true
    padding: 0
    onAboutToShow: name = model.clinics.clinicName

    function finish() {
        model.clinics.clinicName = name
        close()
    }

    contentItem: ScrollView {
        id: scroll
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn

        ColumnLayout {
            width: scroll.availableWidth - 40
            x: 20
            y: 20
            spacing: 18

            SettingsBranding {
                Layout.fillWidth: true
                model: sheet.model
                name: sheet.name
                onNameEdited: text => sheet.name = text
            }
            SettingsDivider {}
            SettingsExport {
                Layout.fillWidth: true
                model: sheet.model
            }
            SettingsDivider {}
            SettingsPresets {
                Layout.fillWidth: true
                model: sheet.model
            }
            SettingsDivider {}
            SettingsBackups {
                Layout.fillWidth: true
                model: sheet.model
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 6
                Layout.bottomMargin: 20

                Item {
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "doneButton"
                    text: qsTr("Done")
                    highlighted: true
                    onClicked: sheet.finish()
                }
            }
        }
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: sheet.opened
        onActivated: sheet.finish()
    }
}

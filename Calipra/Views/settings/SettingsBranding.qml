import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// The clinic's name and logo on exports.
ColumnLayout {
    id: branding

    required property AppModel model
    required property string name

    signal nameEdited(string text)

    spacing: 18

    // The logo file is rewritten in place under the same name, so the preview reloads it by hand.
    Connections {
        target: branding.model.clinics
        function onClinicLogoChanged() {
            logo.source = ""
            logo.source = Qt.binding(() => branding.model.clinics.clinicLogoUrl)
        }
    }

    Label {
        text: qsTr("Clinic branding")
        font.pixelSize: TextStyle.title2
        font.bold: true
    }
    Label {
        Layout.fillWidth: true
        Layout.topMargin: -8
        text: qsTr("Appears on before/after and case-record exports.")
        wrapMode: Text.WordWrap
        font.pixelSize: TextStyle.subheadline
        color: Theme.secondaryText
    }
    ToggleSwitch {
        objectName: "brandingSwitch"
        text: qsTr("Show branding on exports")
        checked: branding.model.settings.brandingEnabled
        onToggled: branding.model.settings.brandingEnabled = checked
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        Label {
            id: clinicNameLabel
            text: qsTr("Clinic name")
        }
        TextField {
            objectName: "clinicNameField"
            Layout.fillWidth: true
            Accessible.name: clinicNameLabel.text
            text: branding.name
            onTextEdited: branding.nameEdited(text)
            onAccepted: branding.model.clinics.clinicName = text
        }
    }
    RowLayout {
        spacing: 14

        Rectangle {
            implicitWidth: 90
            implicitHeight: 70
            radius: 8
            color: Theme.controlBackground
            border.color: Theme.hairline

            Image {
                id: logo
                objectName: "logoPreview"
                anchors.fill: parent
                anchors.margins: 4
                fillMode: Image.PreserveAspectFit
                cache: false
                source: branding.model.clinics.clinicLogoUrl
                visible: status === Image.Ready
            }
            Icon {
                objectName: "logoPlaceholder"
                anchors.centerIn: parent
                visible: !logo.visible
                symbol: "building.2.crop.circle"
                size: TextStyle.largeTitle + 6
                color: Theme.tertiaryText
            }
        }
        ColumnLayout {
            spacing: 8

            Button {
                objectName: "chooseLogoButton"
                text: qsTr("Choose logo…")
                onClicked: branding.model.clinics.pickClinicLogo()
            }
            Button {
                objectName: "removeLogoButton"
                visible: branding.model.clinics.clinicLogoUrl.toString() !== ""
                text: qsTr("Remove logo")
                palette.buttonText: Theme.destructive
                onClicked: branding.model.clinics.removeClinicLogo()
            }
        }
    }
}

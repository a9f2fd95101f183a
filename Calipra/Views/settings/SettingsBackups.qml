import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// Scheduled backups: where they go, how often, how many stay and their passphrase, which the
// desktop keyring keeps. Every control shows the model's value and writes through it at once.
ColumnLayout {
    id: backups

    required property AppModel model
    readonly property var schedule: model.schedule

    spacing: 18

    Label {
        text: qsTr("Backups")
        font.pixelSize: TextStyle.headline
        font.bold: true
    }
    Switch {
        objectName: "scheduleSwitch"
        text: qsTr("Back up the library on a schedule")
        checked: backups.schedule.enabled
        onToggled: backups.schedule.enabled = checked
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        Label {
            objectName: "destinationLabel"
            Layout.fillWidth: true
            text: backups.schedule.destination !== "" ? backups.schedule.destination
                                                       : qsTr("No destination folder chosen")
            elide: Text.ElideMiddle
        }
        Button {
            objectName: "chooseDestinationButton"
            text: qsTr("Choose Folder…")
            onClicked: backups.schedule.chooseDestination()
        }
    }
    SegmentedControl {
        objectName: "frequencyControl"
        label: qsTr("How often")
        segments: [
            { title: qsTr("Daily"), value: "daily" },
            { title: qsTr("When the window closes"), value: "onWindowClose" },
        ]
        value: backups.schedule.frequency
        onChosen: value => backups.schedule.frequency = value
    }
    RowLayout {
        visible: backups.schedule.frequency === "daily"
        spacing: 10
        Label {
            text: qsTr("At")
        }
        TextField {
            objectName: "backupTimeField"
            Accessible.name: qsTr("Time of the daily backup")
            text: backups.schedule.time
            inputMask: "99:99"
            implicitWidth: 70
            onEditingFinished: backups.schedule.time = text
        }
    }
    Label {
        text: qsTr("Keep the newest backup of the last")
    }
    GridLayout {
        Layout.topMargin: -8
        columns: 2
        columnSpacing: 10
        rowSpacing: 6
        SpinBox {
            objectName: "keepDailyBox"
            Accessible.name: qsTr("Days to keep a backup of")
            from: 0
            to: 1000
            editable: true
            value: backups.schedule.keepDaily
            onValueModified: backups.schedule.keepDaily = value
        }
        Label {
            text: qsTr("days")
        }
        SpinBox {
            objectName: "keepWeeklyBox"
            Accessible.name: qsTr("Weeks to keep a backup of")
            from: 0
            to: 1000
            editable: true
            value: backups.schedule.keepWeekly
            onValueModified: backups.schedule.keepWeekly = value
        }
        Label {
            text: qsTr("weeks")
        }
        SpinBox {
            objectName: "keepMonthlyBox"
            Accessible.name: qsTr("Months to keep a backup of")
            from: 0
            to: 1000
            editable: true
            value: backups.schedule.keepMonthly
            onValueModified: backups.schedule.keepMonthly = value
        }
        Label {
            text: qsTr("months")
        }
    }
    RowLayout {
        spacing: 10
        Button {
            objectName: "backupPassphraseButton"
            text: backups.schedule.passphraseStored ? qsTr("Change Passphrase…") : qsTr("Set Passphrase…")
            onClicked: backups.schedule.choosePassphrase()
        }
        Label {
            objectName: "passphraseStateLabel"
            Layout.fillWidth: true
            text: backups.schedule.passphraseStored ? qsTr("Kept in the desktop keyring.")
                                                     : qsTr("No passphrase set yet.")
            color: Theme.secondaryText
            wrapMode: Text.WordWrap
        }
    }
    CaptionLabel {
        objectName: "lastBackupLabel"
        Layout.topMargin: -8
        text: backups.schedule.lastBackupText
    }
    Button {
        objectName: "backUpNowSettingsButton"
        text: qsTr("Back Up Now")
        enabled: !backups.schedule.backingUp
        onClicked: backups.schedule.backUpNow()
    }
    CaptionLabel {
        Layout.topMargin: -8
        text: qsTr("Other files in the folder are never touched. A failed backup is reported when Calipra next starts.")
    }
}

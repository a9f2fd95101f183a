import QtQuick
import QtTest
import Calipra

// The warning that the last scheduled backup is too old, with the backup at hand.
Item {
    id: root
    width: 900
    height: 600

    // Stands in for the model's schedule: its warning, and the backups asked for.
    Component {
        id: scheduleComponent
        QtObject {
            property string warning: ""
            property bool backingUp: false
            property int backUps: 0
            function backUpNow() { backUps += 1; backingUp = true }
        }
    }

    Component {
        id: barComponent
        BackupWarningBar {}
    }

    TestCase {
        name: "BackupWarningBar"
        when: windowShown

        function test_showsTheWarningAndBacksUpOnce() {
            const schedule = createTemporaryObject(scheduleComponent, root)
            const bar = createTemporaryObject(barComponent, root, { schedule: schedule })
            verify(!bar.visible)

            schedule.warning = "Last backup 9 days ago"
            verify(bar.visible)
            compare(findChild(bar, "backupWarningText").text, "Last backup 9 days ago")
            const button = findChild(bar, "backUpNowButton")
            compare(button.text, "Back Up Now")
            mouseClick(button)
            compare(schedule.backUps, 1)
            verify(!button.enabled, "a second backup waits for the first")

            schedule.warning = ""
            verify(!bar.visible)
        }
    }
}

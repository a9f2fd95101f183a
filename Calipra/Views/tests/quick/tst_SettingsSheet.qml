import QtQuick
import QtTest
import Calipra
import CalipraTest

Item {
    id: root
    width: 700
    height: 800

    Component {
        id: sheetComponent
        SettingsSheet {
            shown: true
        }
    }

    TestCase {
        name: "SettingsSheet"
        when: windowShown

        property var model
        property var sheet

        function init() {
            model = TestLibrary.createModel()
            verify(model)
            sheet = createTemporaryObject(sheetComponent, root, { model: model })
            verify(sheet)
            tryCompare(sheet, "opened", true)
        }

        function control(name) {
            const found = findChild(sheet.contentItem, name)
            verify(found, name)
            return found
        }

        function test_switchesWriteThePreferences_data() {
            return [
                { tag: "branding", control: "brandingSwitch", key: "brandingEnabled", initial: true },
                { tag: "auto-crop", control: "autoCropSwitch", key: "autoCropOnImport", initial: true },
                { tag: "anonymise", control: "anonymiseSwitch", key: "anonymiseOnExport", initial: false },
            ]
        }

        function test_switchesWriteThePreferences(data) {
            const toggle = control(data.control)
            compare(toggle.checked, data.initial)
            toggle.toggle()
            toggle.toggled()
            compare(model.settings[data.key], !data.initial)
            compare(TestLibrary.storedSetting(model, data.key), !data.initial)
            // The switch follows the model, not a copy of its own.
            model.settings[data.key] = data.initial
            compare(toggle.checked, data.initial)
        }

        function test_segmentsWriteTheirValues_data() {
            return [
                { tag: "landscape", control: "orientationControl", segment: 1, key: "exportLandscape", value: true },
                { tag: "letter", control: "paperControl", segment: 1, key: "paperSize", value: "Letter" },
                { tag: "extraoral 1:1", control: "extraoralRatioControl", segment: 2, key: "extraoralRatio", value: 1.0 },
                { tag: "extraoral 4:5", control: "extraoralRatioControl", segment: 1, key: "extraoralRatio", value: 0.8 },
                { tag: "intraoral 16:9", control: "intraoralRatioControl", segment: 2, key: "intraoralRatio", value: 16 / 9 },
                { tag: "intraoral 3:2", control: "intraoralRatioControl", segment: 1, key: "intraoralRatio", value: 1.5 },
            ]
        }

        function test_segmentsWriteTheirValues(data) {
            const segment = findChild(control(data.control), "segment_" + data.segment)
            verify(segment)
            verify(!segment.checked)
            // Lower controls lie below the sheet's scrolled view, so the click is sent to the button.
            segment.clicked()
            compare(model.settings[data.key], data.value)
            compare(TestLibrary.storedSetting(model, data.key), data.value)
            verify(segment.checked)
        }

        function test_photoSizeSliderAndLabel() {
            compare(control("photoSizeLabel").text, "172 px")
            model.settings.slotPhotoHeight = 171.9
            compare(control("photoSizeLabel").text, "171 px")
            const slider = control("photoSizeSlider")
            slider.forceActiveFocus()
            keyClick(Qt.Key_Right)
            compare(model.settings.slotPhotoHeight, 174)
            for (let i = 0; i < 80; ++i)
                keyClick(Qt.Key_Right)
            compare(model.settings.slotPhotoHeight, 260)
            compare(TestLibrary.storedSetting(model, "slotPhotoHeight"), model.settings.slotPhotoHeight)
        }

        function test_guideSwatchesShowAndSetTheColour() {
            const neutral = control("swatch_Neutral")
            const teal = control("swatch_Teal")
            compare(neutral.background.border.width, 2.5)
            compare(teal.background.border.width, 1)
            teal.clicked()
            compare(model.settings.guideColorName, "Teal")
            compare(TestLibrary.storedSetting(model, "guideColorName"), "Teal")
            compare(teal.background.border.width, 2.5)
            compare(neutral.background.border.width, 1)
            model.settings.guideColorName = "Mauve"
            compare(teal.background.border.width, 1)
            compare(neutral.background.border.width, 1)
        }

        function test_doneRenamesTheClinicWithoutReturn() {
            const field = control("clinicNameField")
            compare(field.text, "My clinic")
            field.selectAll()
            mouseClick(field)
            field.selectAll()
            keyClick(Qt.Key_N)
            keyClick(Qt.Key_O)
            control("doneButton").clicked()
            compare(model.clinics.clinicName, "no")
            compare(TestLibrary.storedClinicNames(model), ["no"])
            tryCompare(sheet, "visible", false)
        }

        function test_blankNameLeavesTheClinicAlone() {
            sheet.name = "   "
            control("doneButton").clicked()
            compare(model.clinics.clinicName, "My clinic")
        }

        function test_backupControlsWriteTheSchedule() {
            const toggle = control("scheduleSwitch")
            verify(!toggle.checked)
            toggle.toggle()
            toggle.toggled()
            verify(model.schedule.enabled)
            compare(TestLibrary.storedSetting(model, "backupScheduleEnabled"), true)

            const time = control("backupTimeField")
            verify(time.visible)
            compare(time.text, "19:00")
            time.text = "07:30"
            time.editingFinished()
            compare(TestLibrary.storedSetting(model, "backupTime"), "07:30")

            const keep = control("keepMonthlyBox")
            compare(keep.value, 12)
            keep.value = 24
            keep.valueModified()
            compare(model.schedule.keepMonthly, 24)
            compare(TestLibrary.storedSetting(model, "backupKeepMonthly"), 24)

            findChild(control("frequencyControl"), "segment_1").clicked()
            compare(TestLibrary.storedSetting(model, "backupFrequency"), "onWindowClose")
            verify(!time.visible, "a backup at window close has no time of day")
            compare(control("passphraseStateLabel").text, "No passphrase set yet.")
        }

        function test_logoPreviewShowsThePlaceholderWithoutALogo() {
            verify(control("logoPlaceholder").visible)
            verify(!control("removeLogoButton").visible)
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Calipra

// A calendar date as day, month and year. It shows `value` and reports a picked date, with the
// time of day of `value`; a day past the end of the month becomes the month's last day.
RowLayout {
    id: field

    required property date value

    signal picked(date value)

    function pick(year, month, day) {
        const lastDay = new Date(year, month + 1, 0).getDate()
        picked(new Date(year, month, Math.min(day, lastDay), value.getHours(), value.getMinutes()))
    }

    spacing: 6

    SpinBox {
        objectName: "daySpin"
        Accessible.name: qsTr("Day")
        from: 1
        to: 31
        value: field.value.getDate()
        editable: true
        onValueModified: field.pick(field.value.getFullYear(), field.value.getMonth(), value)
    }
    ComboBox {
        objectName: "monthBox"
        Accessible.name: qsTr("Month")
        Layout.fillWidth: true
        model: Array.from({ length: 12 }, (_, month) => Qt.locale().standaloneMonthName(month, Locale.LongFormat))
        currentIndex: field.value.getMonth()
        onActivated: month => field.pick(field.value.getFullYear(), month, field.value.getDate())
    }
    SpinBox {
        objectName: "yearSpin"
        Accessible.name: qsTr("Year")
        from: 1900
        to: 2200
        value: field.value.getFullYear()
        editable: true
        textFromValue: year => String(year)
        valueFromText: text => parseInt(text)
        onValueModified: field.pick(value, field.value.getMonth(), field.value.getDate())
    }
}

pragma Singleton
import QtQuick

// Pixel sizes of the text styles the views name, from the smallest caption to the large title.
QtObject {
    readonly property int caption2: 10
    readonly property int caption: 11
    readonly property int subheadline: 12
    readonly property int callout: 13
    readonly property int body: 13
    readonly property int headline: 13
    readonly property int title2: 17
    readonly property int title: 22
    readonly property int largeTitle: 28
}

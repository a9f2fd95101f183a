import QtQuick
import QtQuick.Controls
import Calipra

ApplicationWindow {
    id: window

    required property UpdaterController updater
    required property QuickPrompter prompter

    width: 1100
    height: 720
    minimumWidth: 980
    minimumHeight: 660
    visible: true
    title: qsTr("Calipra")
    palette.highlight: Theme.accent

    background: Rectangle {
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.windowBackgroundTop }
            GradientStop { position: 1; color: Theme.windowBackgroundBottom }
        }
    }

    ProgressRing { x: 20; y: 20; filled: 4; total: 10; complete: false; size: 46 }
    ProgressRing { x: 80; y: 20; filled: 10; total: 10; complete: true; size: 46 }
    ProgressRing { x: 140; y: 20; filled: 3; total: 10; complete: false; size: 18 }
    SlotSilhouette { x: 20; y: 100; width: 100; height: 120; slot: "profileLeft"; color: Theme.accent }
    SlotSilhouette { x: 140; y: 100; width: 100; height: 120; slot: "occlusalUpper"; color: Theme.accent }
    Icon { x: 260; y: 100; symbol: "gearshape"; size: 24 }
}

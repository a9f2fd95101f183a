#pragma once

#include <QString>

namespace calipra {

// The user's settings, each initialised to the value used when none of the right type is stored.
struct PreferenceValues {
    bool autoCropOnImport = true;
    bool anonymiseOnExport = false;
    double extraoralRatio = 0.75;
    double intraoralRatio = 4.0 / 3.0;
    double slotPhotoHeight = 172.0;
    QString guideColorName = QStringLiteral("Neutral");
    bool brandingEnabled = true;
    bool exportLandscape = false;
    // A PaperSizes name.
    QString paperSize = QStringLiteral("A4");

    bool operator==(const PreferenceValues&) const = default;
};

} // namespace calipra

#pragma once

#include "Calipra/App/AutoCropSettings.h"
#include "Calipra/App/ExportOptions.h"
#include "Calipra/App/PreferenceValues.h"
#include "Calipra/App/Preferences.h"
#include "CalipraKit/Slots/ABOSlot.h"

#include <QColor>
#include <QObject>
#include <QVariantList>

namespace calipra {

// The user's settings as the window edits them; each setter stores the value at once.
class SettingsController : public QObject {
    Q_OBJECT

    Q_PROPERTY(bool autoCropOnImport READ autoCropOnImport WRITE setAutoCropOnImport NOTIFY autoCropOnImportChanged)
    Q_PROPERTY(bool anonymiseOnExport READ anonymiseOnExport WRITE setAnonymiseOnExport NOTIFY anonymiseOnExportChanged)
    Q_PROPERTY(double extraoralRatio READ extraoralRatio WRITE setExtraoralRatio NOTIFY extraoralRatioChanged)
    Q_PROPERTY(double intraoralRatio READ intraoralRatio WRITE setIntraoralRatio NOTIFY intraoralRatioChanged)
    Q_PROPERTY(double slotPhotoHeight READ slotPhotoHeight WRITE setSlotPhotoHeight NOTIFY slotPhotoHeightChanged)
    Q_PROPERTY(QString guideColorName READ guideColorName WRITE setGuideColorName NOTIFY guideColorNameChanged)
    Q_PROPERTY(bool brandingEnabled READ brandingEnabled WRITE setBrandingEnabled NOTIFY brandingEnabledChanged)
    Q_PROPERTY(bool exportLandscape READ exportLandscape WRITE setExportLandscape NOTIFY exportLandscapeChanged)
    // The paper every page export is laid out for and printed on: "A4" or "Letter" (a PaperSizes
    // name; another is ignored).
    Q_PROPERTY(QString paperSize READ paperSize WRITE setPaperSize NOTIFY paperSizeChanged)
    Q_PROPERTY(QColor guideColor READ guideColor NOTIFY guideColorNameChanged)
    // Each entry a map with `name` and `color`, in the order the settings offer them.
    Q_PROPERTY(QVariantList guideColors READ qmlGuideColors CONSTANT)

public:
    // An empty path opens the user's own settings.
    explicit SettingsController(const QString& settingsFile, QObject* parent = nullptr);

    [[nodiscard]] Preferences& preferences() { return m_preferences; }
    [[nodiscard]] const Preferences& preferences() const { return m_preferences; }

    [[nodiscard]] bool autoCropOnImport() const { return m_values.autoCropOnImport; }
    void setAutoCropOnImport(bool value);
    [[nodiscard]] bool anonymiseOnExport() const { return m_values.anonymiseOnExport; }
    void setAnonymiseOnExport(bool value);
    [[nodiscard]] double extraoralRatio() const { return m_values.extraoralRatio; }
    void setExtraoralRatio(double value);
    [[nodiscard]] double intraoralRatio() const { return m_values.intraoralRatio; }
    void setIntraoralRatio(double value);
    [[nodiscard]] double slotPhotoHeight() const { return m_values.slotPhotoHeight; }
    void setSlotPhotoHeight(double value);
    [[nodiscard]] const QString& guideColorName() const { return m_values.guideColorName; }
    void setGuideColorName(const QString& value);
    [[nodiscard]] bool brandingEnabled() const { return m_values.brandingEnabled; }
    void setBrandingEnabled(bool value);
    [[nodiscard]] bool exportLandscape() const { return m_values.exportLandscape; }
    void setExportLandscape(bool value);
    [[nodiscard]] const QString& paperSize() const { return m_values.paperSize; }
    void setPaperSize(const QString& value);
    [[nodiscard]] QColor guideColor() const;

    [[nodiscard]] PaperSize exportPaper() const;
    [[nodiscard]] ExportOptions exportOptions() const;
    // Export options for this model's exports only: the stored settings stay as they are, so a
    // script can never change what the window uses, not even when it is killed half-way.
    void useExportOptionsForThisRun(const ExportOptions& options);
    [[nodiscard]] AutoCropSettings autoCropSettings() const;
    // The crop aspect (width / height) of the slot.
    [[nodiscard]] double ratio(ABOSlot slot) const;
    // The same by the slot's raw name; 0 for a name that does not read.
    Q_INVOKABLE double ratio(const QString& slot) const;

Q_SIGNALS:
    void autoCropOnImportChanged();
    void anonymiseOnExportChanged();
    void extraoralRatioChanged();
    void intraoralRatioChanged();
    void slotPhotoHeightChanged();
    void guideColorNameChanged();
    void brandingEnabledChanged();
    void exportLandscapeChanged();
    void paperSizeChanged();

private:
    // Takes the value for this run and says so; false when it was the value already.
    template <typename Value>
    bool apply(Value PreferenceValues::*field, const Value& value, void (SettingsController::*changed)());
    // The same, and written to the settings.
    template <typename Value>
    void store(Value PreferenceValues::*field, const char* key, const Value& value,
               void (SettingsController::*changed)());
    [[nodiscard]] QVariantList qmlGuideColors() const;

    Preferences m_preferences;
    PreferenceValues m_values;
};

} // namespace calipra

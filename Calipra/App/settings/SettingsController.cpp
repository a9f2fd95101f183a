/*
 * Loads the preferences once at construction and answers reads from that copy in memory. A setter
 * hands store() a field, its key and its signal; store() goes through apply(), which updates the
 * copy and signals, and then writes to the preferences if the value differed. Overrides for one
 * run call apply() alone, so getters and exports see them while the stored settings do not change.
 */
#include "Calipra/App/settings/SettingsController.h"

#include "Calipra/App/GuideColor.h"

namespace calipra {

// m_values is loaded through m_preferences, so the header must keep declaring m_preferences first:
// members are initialised in declaration order, whatever the order of this list.
SettingsController::SettingsController(const QString& settingsFile, QObject* parent)
    : QObject(parent)
    , m_preferences(settingsFile)
    , m_values(m_preferences.load())
{
}

template <typename Value>
bool SettingsController::apply(Value PreferenceValues::*field, const Value& value,
                               void (SettingsController::*changed)())
{
    // An equal value ends here without a signal, so a binding that writes back what it read cannot
    // loop. Doubles are compared exactly, with no tolerance.
    if (m_values.*field == value)
        return false;
    // Assigned before the signal, because listeners read the new value back through the getters.
    m_values.*field = value;
    Q_EMIT(this->*changed)();
    return true;
}

template <typename Value>
void SettingsController::store(Value PreferenceValues::*field, const char* key, const Value& value,
                               void (SettingsController::*changed)())
{
    if (apply(field, value, changed))
        m_preferences.store(QLatin1StringView(key), value);
}

void SettingsController::setAutoCropOnImport(bool value)
{
    store(&PreferenceValues::autoCropOnImport, "autoCropOnImport", value, &SettingsController::autoCropOnImportChanged);
}

void SettingsController::setAnonymiseOnExport(bool value)
{
    store(&PreferenceValues::anonymiseOnExport, "anonymiseOnExport", value,
          &SettingsController::anonymiseOnExportChanged);
}

void SettingsController::setExtraoralRatio(double value)
{
    store(&PreferenceValues::extraoralRatio, "extraoralRatio", value, &SettingsController::extraoralRatioChanged);
}

void SettingsController::setIntraoralRatio(double value)
{
    store(&PreferenceValues::intraoralRatio, "intraoralRatio", value, &SettingsController::intraoralRatioChanged);
}

void SettingsController::setSlotPhotoHeight(double value)
{
    store(&PreferenceValues::slotPhotoHeight, "slotPhotoHeight", value, &SettingsController::slotPhotoHeightChanged);
}

void SettingsController::setGuideColorName(const QString& value)
{
    store(&PreferenceValues::guideColorName, "guideColorName", value, &SettingsController::guideColorNameChanged);
}

void SettingsController::setBrandingEnabled(bool value)
{
    store(&PreferenceValues::brandingEnabled, "brandingEnabled", value, &SettingsController::brandingEnabledChanged);
}

void SettingsController::setExportLandscape(bool value)
{
    store(&PreferenceValues::exportLandscape, "exportLandscape", value, &SettingsController::exportLandscapeChanged);
}

// The name is normalised before the comparison, so "a4" given while "A4" is set is no change: no
// signal and no write.
void SettingsController::setPaperSize(const QString& value)
{
    // Stored by its own spelling of the name, whichever case it was given in.
    if (const std::optional<PaperSize> paper = PaperSizes::fromName(value))
        store(&PreferenceValues::paperSize, "paperSize", PaperSizes::name(*paper),
              &SettingsController::paperSizeChanged);
}

// Derived from the name, which is why the property shares guideColorNameChanged and has no signal
// of its own.
QColor SettingsController::guideColor() const
{
    return GuideColor::named(m_values.guideColorName);
}

PaperSize SettingsController::exportPaper() const
{
    // setPaperSize() lets only readable names in, so the fallback matters for a name that came
    // from the loaded preferences.
    return PaperSizes::fromName(paperSize()).value_or(PaperSize::a4);
}

ExportOptions SettingsController::exportOptions() const
{
    // Filled by position: the first three are all bools, so a change of order in ExportOptions
    // would swap them without a compile error.
    return {anonymiseOnExport(), exportLandscape(), brandingEnabled(), exportPaper()};
}

// Options that differ signal just as a setter would, so bound views follow; equal ones stay
// silent.
void SettingsController::useExportOptionsForThisRun(const ExportOptions& options)
{
    apply(&PreferenceValues::anonymiseOnExport, options.anonymise, &SettingsController::anonymiseOnExportChanged);
    apply(&PreferenceValues::exportLandscape, options.landscape, &SettingsController::exportLandscapeChanged);
    apply(&PreferenceValues::brandingEnabled, options.branding, &SettingsController::brandingEnabledChanged);
    apply(&PreferenceValues::paperSize, PaperSizes::name(options.paper), &SettingsController::paperSizeChanged);
}

AutoCropSettings SettingsController::autoCropSettings() const
{
    // Built afresh from the current values, so ratio() follows a changed setting at once. The two
    // doubles are also matched by position.
    return AutoCropSettings{m_values.autoCropOnImport, m_values.extraoralRatio, m_values.intraoralRatio};
}

double SettingsController::ratio(ABOSlot slot) const
{
    return autoCropSettings().ratio(slot);
}

double SettingsController::ratio(const QString& slot) const
{
    const std::optional<ABOSlot> parsed = ABOSlots::fromRawValue(slot);
    return parsed ? ratio(*parsed) : 0.0;
}

// Read through a CONSTANT property, so QML is never told of a change and the list must stay the
// same during a run.
QVariantList SettingsController::qmlGuideColors() const
{
    QVariantList colors;
    for (const GuideColor& entry : GuideColor::all())
        colors.append(QVariantMap{{QStringLiteral("name"), entry.name}, {QStringLiteral("color"), entry.color}});
    return colors;
}

} // namespace calipra

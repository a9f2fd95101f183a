/*
 * Changes the preferences held in m_preferenceValues and saves them. The setters name a field, a
 * key and a change signal and go through storePreference, which writes to m_preferences only when
 * applyPreference reports a change. useExportOptionsForThisRun calls applyPreference directly, so
 * its values reach the views without being stored.
 */
#include "Calipra/App/AppModel.h"

namespace calipra {

// The member pointers choose the field and the signal, so one body serves bool, double and QString
// preferences. The field is set before the signal goes out, so a slot reads the new value. The
// result tells storePreference whether there is anything to write.
template <typename Value>
bool AppModel::applyPreference(Value PreferenceValues::*field, const Value& value, void (AppModel::*changed)())
{
    if (m_preferenceValues.*field == value)
        return false;
    m_preferenceValues.*field = value;
    Q_EMIT(this->*changed)();
    return true;
}

template <typename Value>
void AppModel::storePreference(Value PreferenceValues::*field, const char* key, const Value& value,
                               void (AppModel::*changed)())
{
    if (applyPreference(field, value, changed))
        m_preferences.store(QLatin1StringView(key), value);
}

void AppModel::setAutoCropOnImport(bool value)
{
    storePreference(&PreferenceValues::autoCropOnImport, "autoCropOnImport", value, &AppModel::autoCropOnImportChanged);
}

void AppModel::setAnonymiseOnExport(bool value)
{
    storePreference(&PreferenceValues::anonymiseOnExport, "anonymiseOnExport", value,
                    &AppModel::anonymiseOnExportChanged);
}

void AppModel::setExtraoralRatio(double value)
{
    storePreference(&PreferenceValues::extraoralRatio, "extraoralRatio", value, &AppModel::extraoralRatioChanged);
}

void AppModel::setIntraoralRatio(double value)
{
    storePreference(&PreferenceValues::intraoralRatio, "intraoralRatio", value, &AppModel::intraoralRatioChanged);
}

void AppModel::setSlotPhotoHeight(double value)
{
    storePreference(&PreferenceValues::slotPhotoHeight, "slotPhotoHeight", value, &AppModel::slotPhotoHeightChanged);
}

void AppModel::setGuideColorName(const QString& value)
{
    storePreference(&PreferenceValues::guideColorName, "guideColorName", value, &AppModel::guideColorNameChanged);
}

void AppModel::setBrandingEnabled(bool value)
{
    storePreference(&PreferenceValues::brandingEnabled, "brandingEnabled", value, &AppModel::brandingEnabledChanged);
}

void AppModel::setExportLandscape(bool value)
{
    storePreference(&PreferenceValues::exportLandscape, "exportLandscape", value, &AppModel::exportLandscapeChanged);
}

// A name that PaperSizes does not know changes nothing: no signal, no write, and the former size
// stays.
void AppModel::setPaperSize(const QString& value)
{
    // Stored by its own spelling of the name, whichever case it was given in.
    if (const std::optional<PaperSize> paper = PaperSizes::fromName(value))
        storePreference(&PreferenceValues::paperSize, "paperSize", PaperSizes::name(*paper),
                        &AppModel::paperSizeChanged);
}

PaperSize AppModel::exportPaper() const
{
    // The preference is kept as text and parsed on each call; a text that names no known size
    // gives A4.
    return PaperSizes::fromName(paperSize()).value_or(PaperSize::a4);
}

ExportOptions AppModel::exportOptions() const
{
    // The values are matched by position, so their order must follow the members of ExportOptions;
    // two flags swapped here would still compile.
    return {anonymiseOnExport(), exportLandscape(), brandingEnabled(), exportPaper()};
}

void AppModel::useExportOptionsForThisRun(const ExportOptions& options)
{
    applyPreference(&PreferenceValues::anonymiseOnExport, options.anonymise, &AppModel::anonymiseOnExportChanged);
    applyPreference(&PreferenceValues::exportLandscape, options.landscape, &AppModel::exportLandscapeChanged);
    applyPreference(&PreferenceValues::brandingEnabled, options.branding, &AppModel::brandingEnabledChanged);
    applyPreference(&PreferenceValues::paperSize, PaperSizes::name(options.paper), &AppModel::paperSizeChanged);
}

} // namespace calipra

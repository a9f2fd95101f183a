/*
 * Reads and writes the user's settings through one QSettings object. Reading goes through typed
 * helpers that check the stored type before converting, and fall back to a given default when it
 * does not match. Writing does no such check, so a value stored with the wrong type is simply read
 * back as the default. Both store paths end in a sync, which writes the changes out.
 */
#include "Calipra/App/Preferences.h"

#include "Calipra/Export/PaperSize.h"

#include "Calipra/App/SettingsFile.h"
#include "CalipraKit/Records/Uuid.h"

namespace calipra {
namespace {

bool isNumber(const QVariant& value)
{
    // The type is checked because QVariant would also convert text or a bool to a double, and such
    // values must count as absent.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

Preferences::Preferences(const QString& settingsFile)
    : m_settings(SettingsFile::open(settingsFile))
{
}

PreferenceValues Preferences::load() const
{
    // A default-constructed value supplies the fallbacks, so the defaults are kept in one place,
    // the member initialisers of PreferenceValues.
    const PreferenceValues defaults;
    return PreferenceValues{
        .autoCropOnImport = boolValue("autoCropOnImport", defaults.autoCropOnImport),
        .anonymiseOnExport = boolValue("anonymiseOnExport", defaults.anonymiseOnExport),
        .extraoralRatio = numberValue("extraoralRatio", defaults.extraoralRatio),
        .intraoralRatio = numberValue("intraoralRatio", defaults.intraoralRatio),
        .slotPhotoHeight = numberValue("slotPhotoHeight", defaults.slotPhotoHeight),
        .guideColorName = textValue("guideColorName", defaults.guideColorName),
        .brandingEnabled = boolValue("brandingEnabled", defaults.brandingEnabled),
        .exportLandscape = boolValue("exportLandscape", defaults.exportLandscape),
        // A name the application does not know is read as the default paper.
        .paperSize
        = PaperSizes::name(PaperSizes::fromName(textValue("paperSize", defaults.paperSize)).value_or(PaperSize::a4)),
    };
}

void Preferences::store(QAnyStringView key, const QVariant& value)
{
    m_settings->setValue(key, value);
    m_settings->sync();
}

std::optional<QUuid> Preferences::activeClinicID() const
{
    const QUuid id = QUuid::fromString(textValue("activeClinicID", {}));
    // Text that is not a UUID parses to the null UUID, so a damaged entry reads the same as no
    // active clinic.
    return id.isNull() ? std::nullopt : std::optional(id);
}

void Preferences::storeActiveClinicID(const QUuid& id)
{
    store("activeClinicID", uuidText(id));
}

BackupSchedule Preferences::backupSchedule() const
{
    const BackupSchedule defaults;
    // Text that does not fit the format, such as 25:00, gives an invalid time, which is replaced
    // by the default below. For the frequency, any text other than onWindowClose reads as daily.
    const QTime time = QTime::fromString(textValue("backupTime", {}), QStringLiteral("HH:mm"));
    return BackupSchedule{
        .enabled = boolValue("backupScheduleEnabled", defaults.enabled),
        .destination = textValue("backupDestination", defaults.destination),
        .frequency = textValue("backupFrequency", {}) == QLatin1String("onWindowClose")
                         ? BackupSchedule::Frequency::onWindowClose
                         : BackupSchedule::Frequency::daily,
        .time = time.isValid() ? time : defaults.time,
        .keep = RotationPolicy{countValue("backupKeepDaily", defaults.keep.daily),
                               countValue("backupKeepWeekly", defaults.keep.weekly),
                               countValue("backupKeepMonthly", defaults.keep.monthly)},
    };
}

void Preferences::storeBackupSchedule(const BackupSchedule& schedule)
{
    // The keys, the frequency words and the time format must match those in backupSchedule, or a
    // stored value would silently read back as its default. All values are set before the single
    // sync.
    m_settings->setValue("backupScheduleEnabled", schedule.enabled);
    m_settings->setValue("backupDestination", schedule.destination);
    m_settings->setValue("backupFrequency", schedule.frequency == BackupSchedule::Frequency::onWindowClose
                                                ? QStringLiteral("onWindowClose")
                                                : QStringLiteral("daily"));
    m_settings->setValue("backupTime", schedule.time.toString(QStringLiteral("HH:mm")));
    m_settings->setValue("backupKeepDaily", schedule.keep.daily);
    m_settings->setValue("backupKeepWeekly", schedule.keep.weekly);
    m_settings->setValue("backupKeepMonthly", schedule.keep.monthly);
    m_settings->sync();
}

QString Preferences::legacyClinicName() const
{
    return textValue("clinicName", {});
}

bool Preferences::boolValue(QAnyStringView key, bool fallback) const
{
    const QVariant value = m_settings->value(key);
    // A bool stored as the text "true" is not converted; it gives the fallback.
    return value.typeId() == QMetaType::Bool ? value.toBool() : fallback;
}

double Preferences::numberValue(QAnyStringView key, double fallback) const
{
    const QVariant value = m_settings->value(key);
    return isNumber(value) ? value.toDouble() : fallback;
}

QString Preferences::textValue(QAnyStringView key, const QString& fallback) const
{
    const QVariant value = m_settings->value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : fallback;
}

int Preferences::countValue(QAnyStringView key, int fallback) const
{
    // Whole numbers pass through double here, so a count stored as 7.0 is accepted as 7, while 2.5
    // differs from its truncated 2 and gives the fallback. The range test must come before the
    // conversion to int, since converting a double that does not fit an int is undefined. Zero is
    // a valid count.
    const double value = numberValue(key, fallback);
    // A keep count beyond a few years of months is a typing slip, not a wish.
    return value >= 0 && value <= 1000 && value == int(value) ? int(value) : fallback;
}

} // namespace calipra

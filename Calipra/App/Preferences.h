#pragma once

#include "Calipra/App/PreferenceValues.h"
#include "Calipra/App/schedule/BackupSchedule.h"

#include <QAnyStringView>
#include <QSettings>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <memory>
#include <optional>

namespace calipra {

// The user's settings store. Keys equal the settings' property names; a stored value of another
// type than the setting's counts as absent.
class Preferences {
public:
    // An empty path opens the user's own store.
    explicit Preferences(const QString& settingsFile);

    [[nodiscard]] PreferenceValues load() const;
    // Stores the value under the key and writes the store out at once.
    void store(QAnyStringView key, const QVariant& value);

    [[nodiscard]] std::optional<QUuid> activeClinicID() const;
    void storeActiveClinicID(const QUuid& id);
    // The scheduled backups; a value of the wrong type or out of range reads as its default.
    [[nodiscard]] BackupSchedule backupSchedule() const;
    void storeBackupSchedule(const BackupSchedule& schedule);
    // A clinic name from before clinics existed; read, never written.
    [[nodiscard]] QString legacyClinicName() const;

private:
    [[nodiscard]] bool boolValue(QAnyStringView key, bool fallback) const;
    [[nodiscard]] double numberValue(QAnyStringView key, double fallback) const;
    [[nodiscard]] QString textValue(QAnyStringView key, const QString& fallback) const;
    [[nodiscard]] int countValue(QAnyStringView key, int fallback) const;

    std::unique_ptr<QSettings> m_settings;
};

} // namespace calipra

#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace calipra::SettingsFile {

// The application's settings, kept as JSON so that a value reads back with the type it was
// written with: a number stored as text stays text, and the reader can tell the two apart.
// An empty path opens the user's own store ("Calipra/Calipra.json" in the configuration folder).
[[nodiscard]] std::unique_ptr<QSettings> open(const QString& path);

} // namespace calipra::SettingsFile

#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace calipra::ScheduledBackupName {

// The file a scheduled backup made at that local time is written to, e.g.
// "Calipra backup 2027-01-04 190000.clcrypt". The time in the name, not the file's own, is what
// rotation goes by: copying a destination to another drive keeps it.
[[nodiscard]] QString of(const QDateTime& madeAt);
// When the backup named so was made; none for every other name, whose file rotation never touches.
[[nodiscard]] std::optional<QDateTime> madeAt(const QString& fileName);

} // namespace calipra::ScheduledBackupName

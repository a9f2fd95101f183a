#pragma once

#include <QDateTime>

namespace calipra {

// What a backup holds, as a restore tells the user before it replaces a library.
struct BackupSummary {
    // When the backup was made; for a backup of an earlier version, which does not say, when its
    // file was last written.
    QDateTime createdAt;
    // Its patients, those in the trash included.
    int patientCount = 0;

    bool operator==(const BackupSummary&) const = default;
};

} // namespace calipra

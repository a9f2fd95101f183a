#pragma once

#include <QDateTime>
#include <QString>

namespace calipra {

// What the scheduled backups of a library came to, kept beside its database so that the window
// can tell of a failure of a run it did not see, and of a backup grown old.
struct ScheduledBackupStatus {
    // The last backup that was written, and where; invalid and empty before the first.
    QDateTime lastSuccessAt;
    QString lastFile;
    // The last run that failed and why; invalid and empty when none failed since the last success.
    QDateTime lastFailureAt;
    QString lastFailure;
    // True once the window told of that failure.
    bool failureReported = false;

    // A failure the window has not told of yet.
    [[nodiscard]] bool hasUnreportedFailure() const { return lastFailureAt.isValid() && !failureReported; }

    // The status of the library in the data folder; a missing or unreadable record is the status of
    // a library never backed up.
    [[nodiscard]] static ScheduledBackupStatus read(const QString& dataDirectory);
    // Throws FileSystemError when it cannot be written.
    void write(const QString& dataDirectory) const;
    [[nodiscard]] static QString path(const QString& dataDirectory);

    bool operator==(const ScheduledBackupStatus&) const = default;
};

} // namespace calipra

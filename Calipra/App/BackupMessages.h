#pragma once

#include "CalipraKit/Backup/BackupSummary.h"
#include "CalipraKit/Backup/BackupVerification.h"
#include "CalipraKit/Backup/RestoreReport.h"

#include <QString>
#include <QStringList>

#include <exception>

namespace calipra::BackupMessages {

// The alert for a restore that failed with `error`: what went wrong, in the user's words.
[[nodiscard]] QString restoreFailure(const std::exception& error);
// The alert for a restore that succeeded, naming any links of the photo folder it left alone.
[[nodiscard]] QString restored(const RestoreReport& report);
// The same when the library it replaced was kept in `keptFile` first.
[[nodiscard]] QString restoredKeeping(const RestoreReport& report, const QString& keptFile,
                                      const QStringList& leftOutOfKept);
// The alert when the library about to be replaced could not be kept, so nothing was restored.
[[nodiscard]] QString keepingFailed(const std::exception& error);

// The question before a restore replaces a library of `patients` patients and `photos` photos.
[[nodiscard]] QString replaceQuestion(int patients, int photos, const BackupSummary& backup);
// What the question goes on to say: the backup file, and where the library is kept.
[[nodiscard]] QString replaceDetails(const QString& backupFile, const QString& keptFile);

// The note for a backup that passed its check: what it holds and when it was made.
[[nodiscard]] QString verified(const BackupVerification::Report& report);
// The alert for a backup that failed its check with `error`.
[[nodiscard]] QString verifyFailure(const std::exception& error);

} // namespace calipra::BackupMessages

#pragma once

#include "CalipraKit/Backup/RestoreReport.h"

#include <QString>

#include <exception>

namespace calipra::BackupMessages {

// The alert for a restore that failed with `error`: what went wrong, in the user's words.
[[nodiscard]] QString restoreFailure(const std::exception& error);
// The alert for a restore that succeeded, naming any links of the photo folder it left alone.
[[nodiscard]] QString restored(const RestoreReport& report);

} // namespace calipra::BackupMessages

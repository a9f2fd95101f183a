#pragma once

#include "CalipraKit/Backup/BackupProgress.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace calipra::BackupVerification {

// What a backup holds, as its check found it.
struct Report {
    // 1 and 2 for the earlier JSON containers, 3 for an age file around a tar stream.
    int formatVersion = 0;
    // When it was made, as it says; none when it does not.
    std::optional<QDateTime> createdAt;
    int patients = 0;
    int photos = 0;
    int logos = 0;
    // Whether a manifest described every member, and every member matched it.
    bool checkedAgainstManifest = false;

    bool operator==(const Report&) const = default;
};

// Reads the whole backup without touching any library: decrypts and authenticates it, checks
// every member as a restore would (against the manifest where there is one) and the database's
// integrity in a temporary folder of its own. Throws LibraryCryptoError and BackupError as
// LibraryRestore::prepare does for the backup itself (cannotReadBackup, notAnArchive,
// unrestorableMember, noDatabase, databaseUnusable) and cannotWrite when the temporary folder
// cannot be written. `progress` hears of the bytes read.
[[nodiscard]] Report verify(const QString& backupPath, const QString& passphrase, const BackupProgress& progress = {});

} // namespace calipra::BackupVerification

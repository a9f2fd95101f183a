#pragma once

#include <QString>

#include <stdexcept>

namespace calipra {

// Why a backup could not be written or restored. The detail (a path, the system's reason) is for
// diagnostics; it never holds a passphrase.
class BackupError : public std::runtime_error {
public:
    enum Kind {
        // The backup file cannot be opened or read.
        cannotReadBackup,
        // The backup, or the private file a restore decrypts into, cannot be written.
        cannotWrite,
        // A library file stopped being readable part way through the backup.
        cannotReadLibraryFile,
        // The decrypted backup is not a JSON object whose members are all strings.
        notAnArchive,
        cannotCreateLibraryFolder,
        // The current database files cannot be moved out of the way of the restored ones.
        cannotSetAsideDatabase,
        // The restored database did not open; the previous one has been put back.
        restoredDatabaseUnusable,
    };

    explicit BackupError(Kind kind, const QString& detail = {});

    [[nodiscard]] Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace calipra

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
        // The backup, or a file of the restore's staging folder, cannot be written.
        cannotWrite,
        // The disk has no room for the restored library; neededBytes() and freeBytes() say how much.
        notEnoughSpace,
        // A library file stopped being readable part way through the backup.
        cannotReadLibraryFile,
        // The library's database cannot be copied, or its copy is damaged: no backup is written.
        libraryDatabaseUnusable,
        // The decrypted backup is not a JSON object whose members are all strings.
        notAnArchive,
        // The backup holds no library database.
        noDatabase,
        // The backup's database is not an intact library database.
        databaseUnusable,
        cannotCreateLibraryFolder,
        // Another process is backing up or restoring the same library.
        libraryBusy,
        // The staged library could not take the live one's place; the live library is as it was,
        // or is completed from the staged one at the next start.
        cannotReplaceLibrary,
        // The restored database did not open; the previous library has been put back.
        restoredDatabaseUnusable,
        // A member of the backup names no file of the library, or its value is not Base64; the
        // detail is its key. Nothing is restored.
        unrestorableMember,
        // A folder the restore would write into is a symbolic link; the detail is its path.
        linkedFolder,
    };

    explicit BackupError(Kind kind, const QString& detail = {});
    [[nodiscard]] static BackupError notEnoughSpaceFor(qint64 neededBytes, qint64 freeBytes);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const QString& detail() const { return m_detail; }
    [[nodiscard]] qint64 neededBytes() const { return m_neededBytes; }
    [[nodiscard]] qint64 freeBytes() const { return m_freeBytes; }

private:
    Kind m_kind;
    QString m_detail;
    qint64 m_neededBytes = 0;
    qint64 m_freeBytes = 0;
};

} // namespace calipra

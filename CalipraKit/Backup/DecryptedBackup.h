#pragma once

#include "CalipraKit/Backup/LibraryFolders.h"
#include "CalipraKit/Backup/RestoreReport.h"

#include <QString>
#include <QTemporaryFile>

#include <memory>

namespace calipra {

// A backup file decrypted into a private temporary file and known to be a complete, authentic
// archive, ready to be written into a library. Opening changes nothing, so a caller can learn that
// the backup is good before it lets go of its database. The temporary file goes with the object.
class DecryptedBackup {
public:
    // Decrypts `backupPath` into a temporary file inside `workFolder` (readable by the owner only),
    // checking the tag and that the plaintext is a JSON object of strings.
    // Throws LibraryCryptoError (wrongPassphrase, corrupt) or BackupError (cannotReadBackup,
    // cannotWrite, notAnArchive).
    [[nodiscard]] static DecryptedBackup open(const QString& backupPath, const QString& passphrase,
                                              const QString& workFolder);

    // Writes each member atomically to its place (see ArchiveKeys::targetPath), replacing files of the
    // same name, creating the library folder first when needed. A member whose value is not Base64,
    // whose target is outside the data folder, or that cannot be written is skipped.
    // Throws BackupError (cannotCreateLibraryFolder; cannotReadBackup or notAnArchive if the
    // temporary file was altered since open()).
    RestoreReport extract(const LibraryFolders& folders);

private:
    explicit DecryptedBackup(std::unique_ptr<QTemporaryFile> plaintext);

    std::unique_ptr<QTemporaryFile> m_plaintext;
};

} // namespace calipra

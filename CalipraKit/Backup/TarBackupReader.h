#pragma once

#include "CalipraKit/Backup/BackupManifest.h"
#include "CalipraKit/Backup/BackupProgress.h"
#include "CalipraKit/Backup/MemberSink.h"
#include "CalipraKit/Backup/TarArchiveReader.h"
#include "CalipraKit/Crypto/AgeDecryptingReader.h"


#include <optional>

namespace calipra {

// Reads a backup of format version 3, an age file around a tar stream, in one pass: every chunk is
// authenticated before its bytes reach the sink, and each member is checked against the manifest.
class TarBackupReader {
public:
    // What the backup turned out to hold.
    struct Contents {
        // None for a tar made by hand, without one.
        std::optional<BackupManifest> manifest;
        int photos = 0;
        int logos = 0;
        bool hasDatabase = false;
    };

    // Reads the payload of the age file to its end, handing every member that is restored somewhere
    // to `sink`. Throws LibraryCryptoError::corrupt at the first chunk that does not authenticate,
    // or when the file is cut short; BackupError:
    // notAnArchive when the payload is no tar or its manifest no manifest, unrestorableMember naming
    // a member that is not a plain file of the library's layout (TarMemberNames::placeOf), comes
    // twice, or does not match the manifest, or that the manifest lists but the backup lacks; and
    // what the sink throws. `progress` hears of the bytes read of the file of `fileSize` bytes.
    [[nodiscard]] static Contents read(AgeDecryptingReader& age, qint64 fileSize, MemberSink& sink,
                                       const BackupProgress& progress = {});
    // The same for the decrypted tar stream, block by block, with the same checks and refusals.
    [[nodiscard]] static Contents read(const TarArchiveReader::Source& blocks, MemberSink& sink);
};

} // namespace calipra

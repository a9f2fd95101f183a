/*
 * Decrypts a container from its start and feeds the plaintext to an ArchiveParser, which calls the
 * handler.
 */
#include "CalipraKit/Backup/JsonBackupReader.h"

#include "CalipraKit/Backup/BackupError.h"

#include <algorithm>
#include <optional>

namespace calipra::JsonBackupReader {

void read(QIODevice& container, ContainerReader& reader, ArchiveParser::Handler& handler,
          const BackupProgress& progress, int pass, int passes)
{
    const qint64 size = container.size();
    qint64 read = 0;
    if (!container.seek(0))
        throw BackupError(BackupError::cannotReadBackup, container.errorString());
    ArchiveParser parser(handler);
    // Holds a complaint about the content until decryption has ended: if decrypt itself throws,
    // its error reaches the caller instead.
    std::optional<BackupError> verdict;
    reader.decrypt(container, [&](QByteArrayView piece) {
        read += piece.size();
        // In pass 2 of 2, 300 bytes into a container of 1000 report 1300 of 2000; the cap keeps a
        // pass within its share.
        if (progress)
            progress((pass - 1) * size + std::min(read, size), passes * size);
        if (verdict)
            return;
        try {
            parser.feed(piece);
        } catch (const BackupError& error) {
            // Other kinds, such as a failed write, end the reading at once.
            if (error.kind() != BackupError::notAnArchive && error.kind() != BackupError::unrestorableMember)
                throw;
            verdict = error;
        }
    });
    if (verdict)
        throw *verdict;
    parser.finish();
    // The container's header and tag are no pieces.
    if (progress)
        progress(pass * size, passes * size);
}

} // namespace calipra::JsonBackupReader

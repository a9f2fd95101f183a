#pragma once

#include "CalipraKit/Backup/ArchiveParser.h"
#include "CalipraKit/Backup/BackupProgress.h"
#include "CalipraKit/Crypto/ContainerReader.h"

#include <QIODevice>

namespace calipra::JsonBackupReader {

// Decrypts a backup of the earlier formats (a container around one JSON object) from its start,
// feeding the plaintext to `handler` through a parser. A verdict of the parser counts only once
// the tag has proved the bytes authentic: under a wrong passphrase they are noise, and that is what
// to report. Throws LibraryCryptoError, BackupError (cannotReadBackup, notAnArchive,
// unrestorableMember) and what the handler throws.
// `progress` hears of every piece as a share of `passes` readings of the whole container, this one
// being number `pass`.
void read(QIODevice& container, ContainerReader& reader, ArchiveParser::Handler& handler,
          const BackupProgress& progress, int pass, int passes = 2);

} // namespace calipra::JsonBackupReader

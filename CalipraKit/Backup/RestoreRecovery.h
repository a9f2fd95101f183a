#pragma once

#include "CalipraKit/Backup/LibraryFolders.h"
#include "CalipraKit/Backup/RestoreWorkspace.h"

namespace calipra::RestoreRecovery {

// Brings a library back to one whole state before it is opened: a restore interrupted after its
// files were staged and checked is completed, one interrupted earlier is discarded, and the work
// files of interrupted backups and restores (staged files, database copies, the decrypted archives
// of earlier versions) are removed. Does nothing while another process backs up or restores the
// library. Throws BackupError::cannotReplaceLibrary when the interrupted restore cannot be
// completed; its files then stay for the next attempt.
void recover(const LibraryFolders& folders);

// The same for a caller that holds the workspace's BackupLock.
void recoverLocked(const RestoreWorkspace& workspace);

} // namespace calipra::RestoreRecovery

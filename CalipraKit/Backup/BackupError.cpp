#include "CalipraKit/Backup/BackupError.h"

namespace calipra {
namespace {

std::string describe(BackupError::Kind kind, const QString& detail)
{
    const char* summary = "";
    switch (kind) {
    case BackupError::cannotReadBackup:
        summary = "cannot read the backup file";
        break;
    case BackupError::cannotWrite:
        summary = "cannot write";
        break;
    case BackupError::cannotReadLibraryFile:
        summary = "cannot read a library file";
        break;
    case BackupError::notAnArchive:
        summary = "not a library backup";
        break;
    case BackupError::cannotCreateLibraryFolder:
        summary = "cannot create the library folder";
        break;
    case BackupError::cannotSetAsideDatabase:
        summary = "cannot move the current database aside";
        break;
    case BackupError::restoredDatabaseUnusable:
        summary = "the restored database cannot be opened";
        break;
    }
    return detail.isEmpty() ? std::string(summary) : std::string(summary) + ": " + detail.toStdString();
}

} // namespace

BackupError::BackupError(Kind kind, const QString& detail)
    : std::runtime_error(describe(kind, detail))
    , m_kind(kind)
{
}

} // namespace calipra

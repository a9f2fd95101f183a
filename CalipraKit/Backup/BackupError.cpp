/*
 * Builds the exception whose what() is a fixed summary of its kind, followed by the detail if
 * there is one. The constructor composes that text once, for the base class, and keeps kind and
 * detail apart so that callers can branch on them. A shortage of disk space has its own factory,
 * which adds the byte counts.
 */
#include "CalipraKit/Backup/BackupError.h"

namespace calipra {
namespace {

const char* summaryOf(BackupError::Kind kind)
{
    switch (kind) {
    case BackupError::cannotReadBackup:
        return "cannot read the backup file";
    case BackupError::cannotWrite:
        return "cannot write";
    case BackupError::notEnoughSpace:
        return "not enough disk space";
    case BackupError::cannotReadLibraryFile:
        return "cannot read a library file";
    case BackupError::libraryDatabaseUnusable:
        return "the library's database cannot be copied intact";
    case BackupError::notAnArchive:
        return "not a library backup";
    case BackupError::noDatabase:
        return "the backup holds no library database";
    case BackupError::databaseUnusable:
        return "the backup's database is not an intact library database";
    case BackupError::cannotCreateLibraryFolder:
        return "cannot create the library folder";
    case BackupError::libraryBusy:
        return "another backup or restore of this library is running";
    case BackupError::cannotReplaceLibrary:
        return "cannot put the restored library in place";
    case BackupError::restoredDatabaseUnusable:
        return "the restored database cannot be opened";
    case BackupError::unrestorableMember:
        return "the backup holds a member that cannot be restored";
    case BackupError::linkedFolder:
        return "a folder of the library is a symbolic link";
    }
    // Reached only by a value outside the enumeration; as the switch has no default label,
    // compilers can warn when a new kind lacks a summary.
    return "";
}

std::string describe(BackupError::Kind kind, const QString& detail)
{
    const std::string summary = summaryOf(kind);
    return detail.isEmpty() ? summary : summary + ": " + detail.toStdString();
}

} // namespace

BackupError::BackupError(Kind kind, const QString& detail)
    : std::runtime_error(describe(kind, detail))
    , m_kind(kind)
    , m_detail(detail)
{
}

// For 500 and 200, what() reads "not enough disk space: 500 bytes needed, 200 free". An error
// built by the constructor alone reports 0 for both counts.
BackupError BackupError::notEnoughSpaceFor(qint64 neededBytes, qint64 freeBytes)
{
    BackupError error(notEnoughSpace, QStringLiteral("%1 bytes needed, %2 free").arg(neededBytes).arg(freeBytes));
    error.m_neededBytes = neededBytes;
    error.m_freeBytes = freeBytes;
    return error;
}

} // namespace calipra

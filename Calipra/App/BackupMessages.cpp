#include "Calipra/App/BackupMessages.h"

#include "Calipra/App/backup/BackupController.h"
#include "CalipraKit/Backup/BackupError.h"

#include <QLocale>

namespace calipra::BackupMessages {
namespace {

QString damagedOrWrongPassphrase()
{
    return BackupController::tr("Couldn't restore — wrong passphrase or corrupt file.");
}

QString backupErrorMessage(const BackupError& error)
{
    switch (error.kind()) {
    case BackupError::cannotReadBackup:
        return BackupController::tr("Couldn't restore — the backup file cannot be read.");
    case BackupError::notEnoughSpace: {
        const QLocale locale;
        return BackupController::tr("Couldn't restore — not enough disk space: %1 needed, %2 free.")
            .arg(locale.formattedDataSize(error.neededBytes()), locale.formattedDataSize(error.freeBytes()));
    }
    case BackupError::noDatabase:
        return BackupController::tr("Couldn't restore — the backup holds no library.");
    case BackupError::databaseUnusable:
        return BackupController::tr("Couldn't restore — the library in the backup is damaged.");
    case BackupError::cannotWrite:
    case BackupError::cannotCreateLibraryFolder:
        return BackupController::tr("Couldn't restore — the library folder cannot be written.");
    case BackupError::libraryBusy:
        return BackupController::tr("Couldn't restore — another backup or restore of this library is running.");
    case BackupError::cannotReplaceLibrary:
    case BackupError::restoredDatabaseUnusable:
        return BackupController::tr("Couldn't restore — the restored library could not be put in place.");
    case BackupError::unrestorableMember:
        return BackupController::tr("Couldn't restore — the backup holds “%1”, which is no file of a library "
                                    "or is damaged. Nothing was changed.")
            .arg(error.detail());
    case BackupError::linkedFolder:
        return BackupController::tr("Couldn't restore — %1 is a link to another folder; a restore only writes "
                                    "into the library's own folders. Nothing was changed.")
            .arg(error.detail());
    case BackupError::notAnArchive:
    case BackupError::cannotReadLibraryFile:
    case BackupError::libraryDatabaseUnusable:
        break;
    }
    return damagedOrWrongPassphrase();
}

} // namespace

QString restoreFailure(const std::exception& error)
{
    if (const auto* backupError = dynamic_cast<const BackupError*>(&error))
        return backupErrorMessage(*backupError);
    return damagedOrWrongPassphrase();
}

QString restored(const RestoreReport& report)
{
    if (report.linksLeftAlone.isEmpty())
        return BackupController::tr("Backup restored.");
    return BackupController::tr("Backup restored. These links in the photo folder were left as they were: %1")
        .arg(report.linksLeftAlone.join(QStringLiteral(", ")));
}

} // namespace calipra::BackupMessages

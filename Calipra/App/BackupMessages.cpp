/*
 * Puts the outcome of a restore or a check, and the question asked before a library is replaced,
 * into translated sentences. A failed restore or check arrives as an exception: a BackupError is
 * told apart by its kind, and other exceptions get a general sentence about passphrase or damage.
 * The functions only return text, so showing it is up to the caller.
 */
#include "Calipra/App/BackupMessages.h"

#include "Calipra/App/AgeLine.h"
#include "Calipra/App/CountPhrases.h"
#include "Calipra/App/WriteFailure.h"
#include "Calipra/App/backup/BackupController.h"
#include "CalipraKit/Backup/BackupError.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace calipra::BackupMessages {
namespace {

// Names both causes because it is the answer for errors that do not tell which one it was.
QString damagedOrWrongPassphrase()
{
    return BackupController::tr("Couldn't restore — wrong passphrase or corrupt file.");
}

// The switch has no default, so a compiler that warns about unhandled enum values points out a new
// kind that has no sentence here.
QString backupErrorMessage(const BackupError& error)
{
    switch (error.kind()) {
    case BackupError::cannotReadBackup:
        return BackupController::tr("Couldn't restore — the backup file cannot be read.");
    case BackupError::notEnoughSpace: {
        const QLocale locale;
        // Byte counts become readable sizes in the locale's number style, for example 1536 as
        // "1.50 KiB" in English.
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
    // Listed by name although they have no text of their own: they leave the switch for the
    // general sentence below it.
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
    // The pointer form of the cast gives null for another exception type instead of throwing. The
    // error has to come by reference from the catch, since a copy made as std::exception would
    // lose its kind.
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

// Extends the sentence of restored, so links left alone are still named. The result has two parts,
// and a third when photos were missing from the kept library.
QString restoredKeeping(const RestoreReport& report, const QString& keptFile, const QStringList& leftOutOfKept)
{
    QString message
        = restored(report) + QLatin1Char(' ')
          + BackupController::tr("The library it replaced is kept in “%1”.").arg(QDir::toNativeSeparators(keptFile));
    if (!leftOutOfKept.isEmpty())
        message += QLatin1Char(' ')
                   + BackupController::tr("These photos it named were already missing, so they are not in it: %1")
                         .arg(leftOutOfKept.join(QStringLiteral(", ")));
    return message;
}

// The text says that nothing was restored, so it fits only a failure that comes before the restore
// starts.
QString keepingFailed(const std::exception& error)
{
    return BackupController::tr("Couldn't keep the current library as a backup, so nothing was restored. %1")
        .arg(WriteFailure::reason(error));
}

QString replaceQuestion(int patients, int photos, const BackupSummary& backup)
{
    const QLocale locale;
    // To the minute: the seconds some locales' short format carries only clutter the question.
    static const QRegularExpression seconds(QStringLiteral("[:.]ss?"));
    // "h:mm:ss AP" becomes "h:mm AP" and "HH.mm.ss" becomes "HH.mm"; the separator goes with the
    // seconds. A format without seconds stays as it is.
    const QString format = AgeLine::mediumDateFormat(locale) + QLatin1Char(' ')
                           + locale.timeFormat(QLocale::ShortFormat).remove(seconds);
    // The time of the backup is turned into local time first, so the user reads it by their own
    // clock.
    return BackupController::tr("Replace this library (%1, %2) with the backup of %3 (%4)?")
        .arg(CountPhrases::patients(patients), CountPhrases::photos(photos),
             locale.toString(backup.createdAt.toLocalTime(), format), CountPhrases::patients(backup.patientCount));
}

QString replaceDetails(const QString& backupFile, const QString& keptFile)
{
    // QFileInfo splits the path as text, so the kept file need not exist yet when the question is
    // asked. A relative path is completed from the working directory.
    const QFileInfo kept(keptFile);
    // One arg call with three strings fills the places in a single pass. With chained calls, a
    // file name containing "%2" would be taken for a place.
    return BackupController::tr("Backup: “%1”.\nThe current library is first kept as “%2” in %3, encrypted with the "
                                "same passphrase.")
        .arg(QFileInfo(backupFile).fileName(), kept.fileName(), QDir::toNativeSeparators(kept.absolutePath()));
}

QString verified(const BackupVerification::Report& report)
{
    // tr puts the number of logos in for %n and picks the plural form where a translation has one;
    // arg then fills %1 and %2 with the counted phrases.
    const QString holds
        = BackupController::tr("The backup is intact: %1 and %2, %n clinic logo(s).", nullptr, report.logos)
              .arg(CountPhrases::patients(report.patients), CountPhrases::photos(report.photos));
    // A report without a date gives the first sentence alone.
    if (!report.createdAt)
        return holds;
    return holds + QLatin1Char(' ')
           + BackupController::tr("It was made on %1.")
                 .arg(QLocale().toString(report.createdAt->toLocalTime(), QLocale::ShortFormat));
}

// Follows the same path as restoreFailure, but with sentences about a check, in which no library
// is replaced.
QString verifyFailure(const std::exception& error)
{
    const auto* backupError = dynamic_cast<const BackupError*>(&error);
    if (!backupError)
        return BackupController::tr("The backup failed its check — wrong passphrase or corrupt file.");
    switch (backupError->kind()) {
    case BackupError::cannotReadBackup:
        return BackupController::tr("The backup failed its check — the file cannot be read.");
    case BackupError::noDatabase:
        return BackupController::tr("The backup failed its check — it holds no library.");
    case BackupError::databaseUnusable:
        return BackupController::tr("The backup failed its check — the library in it is damaged.");
    case BackupError::unrestorableMember:
        return BackupController::tr("The backup failed its check — “%1” is no file of a library or is damaged.")
            .arg(backupError->detail());
    // Worded as a check that could not be made, not one that failed: a missing temporary file says
    // nothing about the state of the backup.
    case BackupError::cannotWrite:
        return BackupController::tr("The backup could not be checked — no temporary file can be written.");
    default:
        break;
    }
    return BackupController::tr("The backup failed its check — wrong passphrase or corrupt file.");
}

} // namespace calipra::BackupMessages

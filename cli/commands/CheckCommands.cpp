/*
 * Checks the library's records against its photo files, prints what it finds and, when asked,
 * repairs it. A single report runs through the whole command: salvaging takes it anew, and the
 * later repairs clear the findings they have dealt with. What is left in it at the end decides the
 * exit code. The order matters, since damaged photo lists are salvaged before anything is printed
 * or removed on the strength of the report.
 */
#include "commands/CheckCommands.h"

#include "CliOutput.h"
#include "ModelSession.h"

#include "Calipra/App/DeletedPhotoFiles.h"
#include "Calipra/App/LibraryLayout.h"
#include "CalipraKit/Check/LibraryCheck.h"
#include "CalipraKit/Slots/ABOSlot.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <cstdio>
#include <utility>

using namespace calipra;

namespace {

// Trashed patients are included, since their series can turn up in the findings as well. A series
// whose patient is in neither list is printed by the callers as "(no patient)".
QHash<QUuid, QString> patientCodes(const LibraryStore& store)
{
    QHash<QUuid, QString> codes;
    for (const Patient& patient : store.allPatients() + store.trashedPatients())
        codes.insert(patient.id, patient.code);
    return codes;
}

// Only prints: the caller picks the label and does any removing itself. A photo without a slot is
// shown as "unsorted".
void printMissing(const LibraryStore& store, const QList<LibraryCheck::MissingFile>& missing, const char* label)
{
    const QHash<QUuid, QString> codes = patientCodes(store);
    for (const LibraryCheck::MissingFile& entry : missing) {
        const QString code = codes.value(entry.series.patientID, QStringLiteral("(no patient)"));
        const QString slot = entry.photo.slot ? rawValue(*entry.photo.slot) : QStringLiteral("unsorted");
        std::printf("%s: %s %s %s %s\n", label, qPrintable(code), qPrintable(entry.series.stage.rawValue),
                    qPrintable(slot), qPrintable(entry.photo.fileRef));
    }
}

// Salvages each damaged photo list and says what came of it; the report is then taken again, so
// that the salvaged records are checked like any others.
void salvageDamaged(LibraryStore& store, LibraryCheck::Report& report, const QString& dataDirectory,
                    const QString& photoDirectory)
{
    if (report.damaged.isEmpty())
        return;
    // Codes and time are taken once, ahead of the loop, so all lists salvaged in one run share the
    // same moment.
    const QHash<QUuid, QString> codes = patientCodes(store);
    const QDateTime now = QDateTime::currentDateTime();
    for (const Series& series : std::as_const(report.damaged)) {
        const LibraryCheck::Salvage salvage = LibraryCheck::salvageDamaged(store, series, dataDirectory, now);
        std::printf("salvaged photo list: %s %s: %d photo records kept; the damaged list is in %s\n",
                    qPrintable(codes.value(series.patientID, QStringLiteral("(no patient)"))),
                    qPrintable(series.stage.rawValue), salvage.salvaged, qPrintable(salvage.keptIn));
    }
    // Replaces the whole report, its missing files and orphans included, and therefore has to wait
    // until the loop over its damaged series is over.
    report = LibraryCheck::run(store, photoDirectory);
}

void printDamaged(const LibraryStore& store, const QList<Series>& damaged)
{
    const QHash<QUuid, QString> codes = patientCodes(store);
    for (const Series& series : damaged) {
        std::printf("damaged photo list: %s %s\n",
                    qPrintable(codes.value(series.patientID, QStringLiteral("(no patient)"))),
                    qPrintable(series.stage.rawValue));
    }
}

} // namespace

int runCheck(const QStringList& arguments)
{
    const bool repair = arguments.contains(QLatin1String("--repair"));
    const bool removeMissing = arguments.contains(QLatin1String("--remove-missing"));
    // Comparing counts refuses unknown words and repeated options alike: "--repair --repair" is
    // two arguments but one known option, so it ends in the usage message.
    if (arguments.size() != static_cast<qsizetype>(repair) + static_cast<qsizetype>(removeMissing))
        return usageError("check");
    const QString dataDirectory = ModelSession::dataDirectory();
    const QString databasePath = LibraryLayout::databasePath(dataDirectory);
    // Stops before the lock is taken or the store opened when the folder holds no database.
    if (!QFileInfo::exists(databasePath))
        return failure(QStringLiteral("no library in %1").arg(dataDirectory));

    // Changes need the lock; a plain check runs beside the window, whose files may be in the making
    // (a photo copied but not recorded yet shows as an orphan).
    LibraryLock lock(dataDirectory);
    const bool changes = repair || removeMissing;
    const LibraryAccess access
        = ModelSession::takeLock(lock, changes ? ModelSession::Use::change : ModelSession::Use::read);
    // The access that came with the lock decides how the store is opened. The lock is declared
    // first and so outlives the store, which is destroyed before it.
    LibraryStore store(databasePath,
                       access.isReadOnly() ? LibraryStore::Access::ReadOnly : LibraryStore::Access::ReadWrite);
    const QString photoDirectory = LibraryLayout::photoDirectory(dataDirectory);
    LibraryCheck::Report report = LibraryCheck::run(store, photoDirectory);
    // Comes before all printing, so that the lines below describe the library as it is after
    // salvaging.
    if (repair)
        salvageDamaged(store, report, dataDirectory, photoDirectory);

    std::printf("integrity: %s\n", qPrintable(report.integrity.join(QStringLiteral("; "))));
    printDamaged(store, report.damaged);
    printMissing(store, report.missing, removeMissing ? "removed record" : "missing file");
    // Drops the records just listed, from the same report, so the printed lines and the removal
    // cover the same entries. Clearing the list keeps them from counting against the result.
    if (removeMissing) {
        LibraryCheck::removeMissing(store, report.missing);
        report.missing.clear();
    }
    // Only files the store noted as those of a deleted patient or stage are ever deleted.
    if (repair) {
        for (const QString& name : DeletedPhotoFiles::finish(store, photoDirectory))
            std::printf("deleted file of a deleted patient or stage: %s\n", qPrintable(name));
        // Emptied so that the loop below, which lists these files in a plain check, does not name
        // them a second time.
        report.deletedLeftovers.clear();
    }
    for (const QString& name : std::as_const(report.deletedLeftovers))
        std::printf("file of a deleted patient or stage: %s\n", qPrintable(name));
    // Worked out once, because the name depends on the current time: the move and the closing
    // message must mean the same folder. Without --repair it goes unused.
    const QString folder = LibraryCheck::orphanFolder(dataDirectory, QDateTime::currentDateTime());
    for (const QString& name :
         repair ? LibraryCheck::moveOrphans(photoDirectory, report.orphans, folder) : report.orphans)
        std::printf("%s: %s\n", repair ? "moved orphan" : "orphan", qPrintable(name));
    // The move leaves the report's own list as it was, so the list still tells here whether there
    // were orphans; it is cleared only after that.
    if (repair && !report.orphans.isEmpty()) {
        std::printf("orphans moved to: %s\n", qPrintable(folder));
        report.orphans.clear();
    }
    // Judges what remains after the repairs. With --repair alone, for instance, moved orphans are
    // gone from the report but records without a file are still in it.
    if (report.consistent())
        return ExitOk;
    // The options are suggested only while the database itself is intact, as they mend records and
    // files and not a damaged database.
    return failure(QStringLiteral("the library is not consistent%1")
                       .arg(report.integrityOk() ? QStringLiteral(
                                " (see above; --repair salvages damaged photo lists, moves orphans "
                                "out and deletes the files of deleted patients and stages, --remove-missing drops "
                                "records without a file)")
                                                 : QStringLiteral(": its database is damaged")));
}

/*
 * Opens a library and holds the state its features share, announcing changes through signals.
 * Construction prepares the folder, settles an interrupted restore, opens the database and then
 * finishes pending deletions. Setters store a value first and signal only when it changed, so a
 * listener reads the new state. Selecting a patient and loading a series are separate steps: the
 * stored series are searched for the current stage, and an empty one is created when none matches.
 * Failed reads and writes are caught and become alerts, with writes and refusals also kept as the
 * last outcome.
 */
#include "Calipra/App/session/LibrarySession.h"

#include "Calipra/App/DeletedPhotoFiles.h"
#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/PhotoFilesInUse.h"
#include "Calipra/App/ReplaceValue.h"
#include "Calipra/App/WriteFailure.h"
#include "CalipraKit/Backup/LibraryFolders.h"
#include "CalipraKit/Backup/RestoreRecovery.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"
#include "CalipraKit/Store/StoreError.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace calipra {
namespace {

// Returns the folder it was given so that it can run inside the constructor's initializer list,
// before the store opens there. A library open for viewing only gets no folder created.
QString createDataFolders(const QString& dataDirectory, const LibraryAccess& access)
{
    if (access.isReadOnly())
        return dataDirectory;
    try {
        FileAccess::createPrivateFolder(LibraryLayout::photoDirectory(dataDirectory));
    } catch (const FileSystemError&) {
        // Shows as a database that cannot be opened, or when a photo is written.
    }
    return dataDirectory;
}

// An interrupted restore is completed or discarded before the database opens; one that cannot be
// made whole stops the start (it throws), so that nothing is written into a half-swapped library
// before the next start tries again. Readers settle it too: it runs under the backup lock, and a
// restore only leaves its journal behind when its process died.
LibraryStore openStore(const QString& dataDirectory, const LibraryAccess& access)
{
    RestoreRecovery::recover({dataDirectory, LibraryLayout::photoDirectory(dataDirectory)});
    const QString path = LibraryLayout::databasePath(dataDirectory);
    try {
        return LibraryStore(path,
                            access.isReadOnly() ? LibraryStore::Access::ReadOnly : LibraryStore::Access::ReadWrite);
    } catch (const StoreError& error) {
        // SQLite's own words ("file is not a database") follow the user's, for whoever mends it.
        throw StoreError(error.kind(), LibrarySession::tr("Couldn't open the library %1. %2 (%3)")
                                           .arg(path, WriteFailure::reason(error), QString::fromLocal8Bit(error.what()))
                                           .toStdString());
    }
}

} // namespace

// The members initialize in the order the class declares them: the store needs the prepared data
// folder, and photoDirectory(), used in the body, needs the importer.
LibrarySession::LibrarySession(const QString& dataDirectory, Prompter* prompter, const LibraryAccess& access,
                               QObject* parent)
    : QObject(parent)
    , m_access(access)
    , m_dataDirectory(
          createDataFolders(dataDirectory.isEmpty() ? LibraryLayout::defaultDataDirectory() : dataDirectory, access))
    , m_store(openStore(m_dataDirectory, access))
    , m_importer(LibraryLayout::photoDirectory(m_dataDirectory))
    , m_prompter(prompter)
{
    // A deletion cut short (the program was killed) is finished by the next writer. A failure
    // leaves the files noted, for the next start or `check --repair` to try again.
    if (!access.isReadOnly()) {
        try {
            DeletedPhotoFiles::finish(m_store, photoDirectory());
        } catch (const std::exception&) {
        }
    }
}

void LibrarySession::replaceStore(LibraryStore store)
{
    // The move comes before the signal, so listeners already reach the new connection through
    // store(). The series on show is not reloaded here.
    m_store = std::move(store);
    Q_EMIT storeReplaced();
}

std::optional<QString> LibrarySession::storedPhotoPath(const QString& fileRef) const
{
    return LibraryLayout::photoPath(photoDirectory(), fileRef);
}

void LibrarySession::setAlert(const QString& alert)
{
    if (replaceValue(m_alert, alert))
        Q_EMIT alertChanged();
}

Outcome LibrarySession::report(const Outcome& outcome)
{
    m_lastOutcome = outcome;
    // An outcome without a message leaves an earlier alert standing instead of clearing it.
    if (!outcome.message().isEmpty())
        setAlert(outcome.message());
    return outcome;
}

Outcome LibrarySession::keep(const Outcome& outcome)
{
    m_lastOutcome = outcome;
    return outcome;
}

// An empty result means the change may go ahead; otherwise the caller returns the refusal as it
// is, since it is already reported.
std::optional<Outcome> LibrarySession::refuseChange()
{
    if (!m_access.isReadOnly())
        return std::nullopt;
    return report(Outcome::refused(tr("This library is open for viewing only. %1").arg(m_access.readOnlyReason)));
}

std::optional<Outcome> LibrarySession::refuseSeriesChange()
{
    if (!m_series)
        return refuseChange();
    return refuseSeriesChange(*m_series);
}

std::optional<Outcome> LibrarySession::refuseSeriesChange(const Series& series)
{
    // Viewing only is checked first, so its message is the one shown when the photo list is
    // damaged as well.
    if (std::optional<Outcome> refusal = refuseChange())
        return refusal;
    if (!series.photoListDamaged)
        return std::nullopt;
    return report(Outcome::refused(WriteFailure::damagedPhotoList()));
}

QString LibrarySession::readFailureText(const std::exception& error)
{
    return tr("Couldn't read the library. %1").arg(WriteFailure::reason(error));
}

void LibrarySession::reportReadFailure(const std::exception& error)
{
    const QString reason = readFailureText(error);
    // Only the first failure is kept: after two failed reads readFailure() still gives the first
    // reason, while the alert shows the second.
    if (m_readFailure.isEmpty())
        m_readFailure = reason;
    setAlert(reason);
    Q_EMIT readFailed(reason);
}

// Success returns without touching the last outcome or the alert, so a caller that wants it
// recorded passes it to report() or keep().
Outcome LibrarySession::writeOrAlert(const QString& failure, const std::function<void()>& write)
{
    try {
        write();
        return Outcome::done();
    } catch (const std::exception& error) {
        return report(Outcome::failed(failure + QLatin1Char(' ') + WriteFailure::reason(error)));
    }
}

Outcome LibrarySession::deleteUnreferencedFiles(const QStringList& fileRefs)
{
    if (fileRefs.isEmpty())
        return Outcome::done();
    // Gathered once, before any file goes. The optional lets it be built inside the try and still
    // be used after it.
    std::optional<PhotoFilesInUse> inUse;
    try {
        inUse.emplace(m_store);
    } catch (const std::exception&) {
        return Outcome::done();
    }
    Outcome outcome = Outcome::done();
    for (const QString& fileRef : fileRefs) {
        const std::optional<QString> path = storedPhotoPath(fileRef);
        if (!path || inUse->contains(fileRef))
            continue;
        QFile file(*path);
        // A file already gone counts as deleted. A failure does not stop the loop, so the
        // remaining files are still tried and the last failure is the one returned.
        if (file.exists() && !file.remove())
            outcome
                = report(Outcome::failed(tr("Couldn't delete the photo file %1: %2").arg(fileRef, file.errorString())));
    }
    return outcome;
}

Outcome LibrarySession::finishDeletions()
{
    try {
        DeletedPhotoFiles::finish(m_store, photoDirectory());
        return Outcome::done();
    } catch (const FileSystemError& error) {
        // This handler comes first because only this error carries the path needed to name the
        // file.
        return report(Outcome::failed(
            tr("Couldn't delete the photo file %1: %2").arg(QFileInfo(error.path()).fileName(), error.message())));
    } catch (const std::exception& error) {
        return report(
            Outcome::failed(tr("Couldn't delete the photo files.") + QLatin1Char(' ') + WriteFailure::reason(error)));
    }
}

QList<Series> LibrarySession::seriesOf(const QUuid& patientID)
{
    return readOrReport([&] { return m_store.series(patientID); });
}

void LibrarySession::setActiveClinicID(const std::optional<QUuid>& id)
{
    if (replaceValue(m_activeClinicID, id))
        Q_EMIT activeClinicIDChanged();
}

bool LibrarySession::belongsToActiveClinic(const Patient& patient) const
{
    return belongsToActiveClinic(patient.clinicID);
}

bool LibrarySession::belongsToActiveClinic(const std::optional<QUuid>& clinicID) const
{
    // With no active clinic, a patient who has a clinic does not match, because a set id never
    // equals an empty optional.
    return !clinicID || clinicID == m_activeClinicID;
}

// Does not load the new patient's series. A later setStage() with the unchanged stage returns
// early, so reloadSeries() or showStage() is what brings the series up to date.
void LibrarySession::setSelectedPatientID(const std::optional<QUuid>& id)
{
    if (replaceValue(m_selectedPatientID, id))
        Q_EMIT selectedPatientIDChanged();
}

void LibrarySession::setStage(const SeriesStage& stage)
{
    if (!replaceValue(m_stage, stage))
        return;
    // The series is loaded before stageChanged goes out, so its listeners find stage and series in
    // agreement.
    reloadSeries();
    Q_EMIT stageChanged();
}

void LibrarySession::reloadSeries()
{
    if (!m_selectedPatientID) {
        setSeries(std::nullopt);
        setDisplayStages(SeriesStage::defaults());
        return;
    }
    try {
        publishStoredSeries(m_store.series(*m_selectedPatientID));
    } catch (const std::exception& error) {
        // No empty series in its place: a stage read as empty would get a second series.
        reportReadFailure(error);
        // The offered stages are left as they were, since nothing was read to replace them.
        setSeries(std::nullopt);
    }
}

void LibrarySession::showStage(const SeriesStage& stage, const QList<Series>& stored)
{
    // The stage is set first because publishStoredSeries() searches for it. Unlike setStage(), the
    // series is published even when the stage stays the same, and only the signal depends on the
    // change.
    const bool changed = replaceValue(m_stage, stage);
    publishStoredSeries(stored);
    if (changed)
        Q_EMIT stageChanged();
}

// Needs a selected patient, whose id is dereferenced when no stored series is at the stage. In
// that case showing a stage also writes to the store, unless the library is open for viewing only.
void LibrarySession::publishStoredSeries(const QList<Series>& stored)
{
    const auto atStage
        = std::find_if(stored.cbegin(), stored.cend(), [&](const Series& series) { return series.stage == m_stage; });
    setSeries(atStage != stored.cend() ? *atStage : createEmptySeries(*m_selectedPatientID, m_stage));
    setDisplayStages(offeredStages(stored));
}

void LibrarySession::setSeries(const std::optional<Series>& series)
{
    if (replaceValue(m_series, series))
        Q_EMIT seriesChanged();
}

void LibrarySession::publishSeries(const Series& series)
{
    // Compared before setSeries() overwrites the old series. With none on show before, the slots
    // count as changed.
    const bool filledChanged = !m_series || m_series->filledSlots() != series.filledSlots();
    setSeries(series);
    if (filledChanged)
        Q_EMIT filledSlotsChanged(series.patientID);
}

// The series is returned even when saving failed; the user then sees the alert and the series
// exists in memory only.
Series LibrarySession::createEmptySeries(const QUuid& patientID, const SeriesStage& stage)
{
    const Series series{QUuid::createUuid(), patientID, stage, Timestamp::now(), QString(), {}};
    // On view only, the empty series stays in memory: nothing can be put into it anyway.
    if (!m_access.isReadOnly())
        writeOrAlert(tr("Couldn't save."), [&] { m_store.save(series); });
    return series;
}

QList<SeriesStage> LibrarySession::offeredStages(const QList<Series>& stored)
{
    QList<SeriesStage> stages = SeriesStage::defaults();
    for (const Series& series : stored) {
        // Two stored series at the same extra stage add it once, and a default stage is not
        // repeated.
        if (!stages.contains(series.stage))
            stages.append(series.stage);
    }
    return sortedStages(stages);
}

void LibrarySession::setDisplayStages(const QList<SeriesStage>& stages)
{
    if (replaceValue(m_displayStages, stages))
        Q_EMIT displayStagesChanged();
}

} // namespace calipra

#include "Calipra/App/session/LibrarySession.h"

#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/ReplaceValue.h"
#include "Calipra/App/StoreCalls.h"
#include "Calipra/App/WriteFailure.h"
#include "CalipraKit/Backup/LibraryFolders.h"
#include "CalipraKit/Backup/RestoreRecovery.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace calipra {
namespace {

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
    return LibraryStore(LibraryLayout::databasePath(dataDirectory),
                        access.isReadOnly() ? LibraryStore::Access::ReadOnly : LibraryStore::Access::ReadWrite);
}

} // namespace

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
}

void LibrarySession::replaceStore(LibraryStore store)
{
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
    if (!outcome.message().isEmpty())
        setAlert(outcome.message());
    return outcome;
}

std::optional<Outcome> LibrarySession::refuseChange()
{
    if (!m_access.isReadOnly())
        return std::nullopt;
    return report(Outcome::refused(tr("This library is open for viewing only. %1").arg(m_access.readOnlyReason)));
}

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
    QSet<QString> referenced;
    try {
        for (const Series& series : m_store.allSeries()) {
            for (const PhotoRecord& photo : series.photos)
                referenced.insert(photo.fileRef);
        }
    } catch (const std::exception&) {
        return Outcome::done();
    }
    Outcome outcome = Outcome::done();
    for (const QString& fileRef : fileRefs) {
        const std::optional<QString> path = storedPhotoPath(fileRef);
        if (!path || referenced.contains(fileRef))
            continue;
        QFile file(*path);
        if (file.exists() && !file.remove())
            outcome
                = report(Outcome::failed(tr("Couldn't delete the photo file %1: %2").arg(fileRef, file.errorString())));
    }
    return outcome;
}

QList<Series> LibrarySession::seriesOf(const QUuid& patientID) const
{
    return readOrEmpty([&] { return m_store.series(patientID); });
}

void LibrarySession::setActiveClinicID(const std::optional<QUuid>& id)
{
    if (replaceValue(m_activeClinicID, id))
        Q_EMIT activeClinicIDChanged();
}

bool LibrarySession::belongsToActiveClinic(const Patient& patient) const
{
    return !patient.clinicID || patient.clinicID == m_activeClinicID;
}

void LibrarySession::setSelectedPatientID(const std::optional<QUuid>& id)
{
    if (replaceValue(m_selectedPatientID, id))
        Q_EMIT selectedPatientIDChanged();
}

void LibrarySession::setStage(const SeriesStage& stage)
{
    if (!replaceValue(m_stage, stage))
        return;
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
    publishStoredSeries(seriesOf(*m_selectedPatientID));
}

void LibrarySession::showStage(const SeriesStage& stage, const QList<Series>& stored)
{
    const bool changed = replaceValue(m_stage, stage);
    publishStoredSeries(stored);
    if (changed)
        Q_EMIT stageChanged();
}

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
    const bool filledChanged = !m_series || m_series->filledSlots() != series.filledSlots();
    setSeries(series);
    if (filledChanged)
        Q_EMIT filledSlotsChanged(series.patientID);
}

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

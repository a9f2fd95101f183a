#include "Calipra/App/AppModel.h"

#include "Calipra/App/GuideColor.h"
#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/StoreCalls.h"
#include "Calipra/App/WriteFailure.h"
#include "CalipraKit/Backup/RestoreRecovery.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <QFile>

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

LibraryFolders libraryFolders(const QString& dataDirectory)
{
    return {dataDirectory, LibraryLayout::photoDirectory(dataDirectory)};
}

// An interrupted restore is completed or discarded before the database opens; one that cannot be
// made whole stops the start (it throws), so that nothing is written into a half-swapped library
// before the next start tries again. Readers settle it too: it runs under the backup lock, and a
// restore only leaves its journal behind when its process died.
LibraryStore openStore(const QString& dataDirectory, const LibraryAccess& access)
{
    RestoreRecovery::recover(libraryFolders(dataDirectory));
    return LibraryStore(LibraryLayout::databasePath(dataDirectory),
                        access.isReadOnly() ? LibraryStore::Access::ReadOnly : LibraryStore::Access::ReadWrite);
}

} // namespace

AppModel::AppModel(const QString& dataDirectory, const QString& settingsFile, Prompter* prompter, QObject* parent)
    : AppModel(dataDirectory, settingsFile, prompter, LibraryAccess::readWrite(), parent)
{
}

AppModel::AppModel(const QString& dataDirectory, const QString& settingsFile, Prompter* prompter,
                   const LibraryAccess& access, QObject* parent)
    : QObject(parent)
    , m_preferences(settingsFile)
    , m_preferenceValues(m_preferences.load())
    , m_access(access)
    , m_dataDirectory(
          createDataFolders(dataDirectory.isEmpty() ? LibraryLayout::defaultDataDirectory() : dataDirectory, access))
    , m_store(openStore(m_dataDirectory, access))
    , m_importer(LibraryLayout::photoDirectory(m_dataDirectory))
    , m_prompter(prompter)
    , m_filedPhotoFeatures(LibraryLayout::filedPhotoFeaturesPath(m_dataDirectory),
                           LibraryLayout::photoDirectory(m_dataDirectory))
{
    setUpClinics();
    reloadPatients();
}

void AppModel::setUpClinics()
{
    setClinics(readClinics());
    if (m_clinics.isEmpty())
        createFirstClinic();
    const std::optional<QUuid> storedID = m_preferences.activeClinicID();
    const bool storedExists = storedID && std::any_of(m_clinics.cbegin(), m_clinics.cend(), [&](const Clinic& clinic) {
                                  return clinic.id == *storedID;
                              });
    if (storedExists)
        setActiveClinicID(storedID);
    else
        setActiveClinicID(m_clinics.isEmpty() ? std::nullopt : std::optional(m_clinics.first().id));
}

// A library from before clinics existed gets its first clinic, which adopts every patient and
// the old single logo.
void AppModel::createFirstClinic()
{
    const QString legacyName = m_preferences.legacyClinicName();
    const Clinic clinic{QUuid::createUuid(), legacyName.isEmpty() ? tr("My clinic") : legacyName, Timestamp::now()};
    setClinics({clinic});
    // A library on view only keeps the clinic in memory.
    if (m_access.isReadOnly() || !writeOrAlert(tr("Couldn't save."), [&] { m_store.saveClinic(clinic); }))
        return;
    movePatients(std::nullopt, clinic.id);
    QFile::rename(LibraryLayout::legacyClinicLogoPath(m_dataDirectory),
                  LibraryLayout::clinicLogoPath(m_dataDirectory, clinic.id));
}

QList<Clinic> AppModel::readClinics() const
{
    return readOrEmpty([&] { return m_store.allClinics(); });
}

void AppModel::reloadPatients()
{
    QList<Patient> listed = readOrEmpty([&] { return m_store.allPatients(); });
    listed.removeIf([&](const Patient& patient) { return !belongsToActiveClinic(patient); });
    setPatients(listed);
    const bool selectionListed = m_selectedPatientID && listedPatient(*m_selectedPatientID);
    if (!selectionListed)
        setSelectedPatientID(m_patients.isEmpty() ? std::nullopt : std::optional(m_patients.first().id));
    QList<Patient> trashed = readOrEmpty([&] { return m_store.trashedPatients(); });
    trashed.removeIf([&](const Patient& patient) { return !belongsToActiveClinic(patient); });
    setTrashedPatients(trashed);
    recomputeProgress();
    reloadSeries();
}

void AppModel::reloadSeries()
{
    if (!m_selectedPatientID) {
        setSeries(std::nullopt);
        setDisplayStages(SeriesStage::defaults());
        return;
    }
    publishStoredSeries(seriesOf(*m_selectedPatientID));
}

void AppModel::publishStoredSeries(const QList<Series>& stored)
{
    const auto atStage
        = std::find_if(stored.cbegin(), stored.cend(), [&](const Series& series) { return series.stage == m_stage; });
    setSeries(atStage != stored.cend() ? *atStage : createEmptySeries(*m_selectedPatientID, m_stage));
    setDisplayStages(offeredStages(stored));
}

void AppModel::recomputeProgress()
{
    const QHash<QUuid, int> filled = readOrEmpty([&] { return m_store.mostFilledPhotoSlots(); });
    const int photoSlotCount = static_cast<int>(ABOSlots::photoSlots().size());
    QHash<QUuid, PatientProgress> progress;
    progress.reserve(filled.size());
    for (auto entry = filled.cbegin(); entry != filled.cend(); ++entry)
        progress.insert(entry.key(), PatientProgress{entry.value(), entry.value() == photoSlotCount});
    setPatientProgress(progress);
}

void AppModel::recomputeProgress(const QUuid& patientID)
{
    recomputeProgress(patientID, seriesOf(patientID));
}

void AppModel::recomputeProgress(const QUuid& patientID, const QList<Series>& stored)
{
    PatientProgress progress;
    for (const Series& series : stored) {
        const int filledPhotos = static_cast<int>(ABOSlots::photoSlots().size() - series.missingSlots().size());
        progress.filled = std::max(progress.filled, filledPhotos);
        progress.complete = progress.complete || series.isComplete();
    }
    setPatientProgress(patientID, progress);
}

bool AppModel::belongsToActiveClinic(const Patient& patient) const
{
    return !patient.clinicID || patient.clinicID == m_activeClinicID;
}

std::optional<Patient> AppModel::listedPatient(const QUuid& id) const
{
    const auto found = std::find_if(m_patients.cbegin(), m_patients.cend(),
                                    [&](const Patient& patient) { return patient.id == id; });
    return found != m_patients.cend() ? std::optional(*found) : std::nullopt;
}

QList<Series> AppModel::seriesOf(const QUuid& patientID) const
{
    return readOrEmpty([&] { return m_store.series(patientID); });
}

Series AppModel::createEmptySeries(const QUuid& patientID, const SeriesStage& stage)
{
    const Series series{QUuid::createUuid(), patientID, stage, Timestamp::now(), QString(), {}};
    // On view only, the empty series stays in memory: nothing can be put into it anyway.
    if (!m_access.isReadOnly())
        writeOrAlert(tr("Couldn't save."), [&] { m_store.save(series); });
    return series;
}

Outcome AppModel::report(const Outcome& outcome)
{
    m_lastOutcome = outcome;
    if (!outcome.message().isEmpty())
        setAlert(outcome.message());
    return outcome;
}

std::optional<Outcome> AppModel::refuseChange()
{
    if (!m_access.isReadOnly())
        return std::nullopt;
    return report(Outcome::refused(tr("This library is open for viewing only. %1").arg(m_access.readOnlyReason)));
}

Outcome AppModel::writeOrAlert(const QString& failure, const std::function<void()>& write)
{
    try {
        write();
        return Outcome::done();
    } catch (const std::exception& error) {
        return report(Outcome::failed(failure + QLatin1Char(' ') + WriteFailure::reason(error)));
    }
}

Outcome AppModel::deleteUnreferencedFiles(const QStringList& fileRefs)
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
        const std::optional<QString> path = LibraryLayout::photoPath(photoDirectory(), fileRef);
        if (!path || referenced.contains(fileRef))
            continue;
        QFile file(*path);
        if (file.exists() && !file.remove())
            outcome
                = report(Outcome::failed(tr("Couldn't delete the photo file %1: %2").arg(fileRef, file.errorString())));
    }
    return outcome;
}

// Derived values.

std::optional<Patient> AppModel::selectedPatient() const
{
    return m_selectedPatientID ? listedPatient(*m_selectedPatientID) : std::nullopt;
}

std::optional<Clinic> AppModel::activeClinic() const
{
    const auto found = std::find_if(m_clinics.cbegin(), m_clinics.cend(),
                                    [&](const Clinic& clinic) { return clinic.id == m_activeClinicID; });
    return found != m_clinics.cend() ? std::optional(*found) : std::nullopt;
}

QString AppModel::clinicName() const
{
    const std::optional<Clinic> clinic = activeClinic();
    return clinic ? clinic->name : QString();
}

void AppModel::setClinicName(const QString& name)
{
    // A property's setter has nobody to hand the outcome to; its message is shown already.
    static_cast<void>(renameActiveClinic(name));
}

QList<PhotoRecord> AppModel::unsortedPhotos() const
{
    return m_series ? m_series->unassignedPhotos() : QList<PhotoRecord>();
}

QColor AppModel::guideColor() const
{
    return GuideColor::named(m_preferenceValues.guideColorName);
}

} // namespace calipra

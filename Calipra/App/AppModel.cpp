#include "Calipra/App/AppModel.h"

#include "Calipra/App/GuideColor.h"
#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/StoreCalls.h"
#include "CalipraKit/Backup/RestoreRecovery.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace calipra {
namespace {

QString createDataFolders(const QString& dataDirectory)
{
    // Failures show later as an unopenable database, which falls back to memory.
    QDir().mkpath(dataDirectory);
    QDir().mkpath(LibraryLayout::photoDirectory(dataDirectory));
    return dataDirectory;
}

LibraryFolders libraryFolders(const QString& dataDirectory)
{
    return {dataDirectory, LibraryLayout::photoDirectory(dataDirectory)};
}

// An interrupted restore is completed or discarded first. A library it cannot make whole is not
// opened, so that nothing is written into it before the next start tries again.
LibraryStore openStore(const QString& dataDirectory)
{
    try {
        RestoreRecovery::recover(libraryFolders(dataDirectory));
        return LibraryStore(LibraryLayout::databasePath(dataDirectory));
    } catch (const std::exception&) {
        return LibraryStore(QStringLiteral(":memory:"));
    }
}

} // namespace

AppModel::AppModel(const QString& dataDirectory, const QString& settingsFile, Prompter* prompter, QObject* parent)
    : QObject(parent)
    , m_preferences(settingsFile)
    , m_preferenceValues(m_preferences.load())
    , m_dataDirectory(createDataFolders(dataDirectory.isEmpty() ? LibraryLayout::defaultDataDirectory()
                                                                : dataDirectory))
    , m_store(openStore(m_dataDirectory))
    , m_importer(LibraryLayout::photoDirectory(m_dataDirectory))
    , m_prompter(prompter)
{
    if (RestoreWorkspace::of(libraryFolders(m_dataDirectory)).journalStep() == RestoreWorkspace::Step::swapping)
        setAlert(tr("The last restore could not be completed. Calipra will try again at the next start."));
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
    tryWrite([&] { m_store.saveClinic(clinic); });
    setClinics({clinic});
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
    const QList<Series> stored = seriesOf(*m_selectedPatientID);
    const auto atStage =
        std::find_if(stored.cbegin(), stored.cend(), [&](const Series& series) { return series.stage == m_stage; });
    setSeries(atStage != stored.cend() ? *atStage : createEmptySeries(*m_selectedPatientID, m_stage));
    QList<SeriesStage> stages = SeriesStage::defaults();
    for (const Series& series : stored) {
        if (!stages.contains(series.stage))
            stages.append(series.stage);
    }
    setDisplayStages(sortedStages(stages));
}

void AppModel::recomputeProgress()
{
    QHash<QUuid, PatientProgress> progress;
    for (const Series& series : readOrEmpty([&] { return m_store.allSeries(); })) {
        const int filledPhotos = static_cast<int>(ABOSlots::photoSlots().size() - series.missingSlots().size());
        PatientProgress& entry = progress[series.patientID];
        entry.filled = std::max(entry.filled, filledPhotos);
        entry.complete = entry.complete || series.isComplete();
    }
    setPatientProgress(progress);
}

bool AppModel::belongsToActiveClinic(const Patient& patient) const
{
    return !patient.clinicID || patient.clinicID == m_activeClinicID;
}

std::optional<Patient> AppModel::listedPatient(const QUuid& id) const
{
    const auto found =
        std::find_if(m_patients.cbegin(), m_patients.cend(), [&](const Patient& patient) { return patient.id == id; });
    return found != m_patients.cend() ? std::optional(*found) : std::nullopt;
}

QList<Series> AppModel::seriesOf(const QUuid& patientID) const
{
    return readOrEmpty([&] { return m_store.series(patientID); });
}

Series AppModel::createEmptySeries(const QUuid& patientID, const SeriesStage& stage)
{
    const Series series{QUuid::createUuid(), patientID, stage, Timestamp::now(), QString(), {}};
    tryWrite([&] { m_store.save(series); });
    return series;
}

void AppModel::deletePhotoFiles(const Series& series) const
{
    for (const PhotoRecord& photo : series.photos) {
        if (const std::optional<QString> path = LibraryLayout::photoPath(photoDirectory(), photo.fileRef))
            QFile::remove(*path);
    }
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
    renameActiveClinic(name);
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

/*
 * Builds the session and the controllers that share it, then fills them from the library before
 * the constructor returns. After that it passes on the session's alerts, shows what an undo
 * brought back, and, once followLibraryChanges has started the timer, reloads clinics and patients
 * when the store reports a change.
 */
#include "Calipra/App/AppModel.h"

#include "Calipra/App/SettingsFile.h"

#include <stdexcept>

namespace calipra {

AppModel::AppModel(const QString& dataDirectory, const QString& settingsFile, Prompter* prompter, QObject* parent)
    : AppModel(dataDirectory, settingsFile, prompter, LibraryAccess::readWrite(), parent)
{
}

AppModel::AppModel(const QString& dataDirectory, const QString& settingsFile, Prompter* prompter,
                   const LibraryAccess& access, QObject* parent)
    : AppModel(dataDirectory, settingsFile, prompter, access, std::nullopt, parent)
{
}

// Members are built in the order the header declares them, and the controllers are handed members
// built before them. Moving a declaration there can pass on an object that does not exist yet.
AppModel::AppModel(const QString& dataDirectory, const QString& settingsFile, Prompter* prompter,
                   const LibraryAccess& access, const std::optional<QString>& onlyPatientCode, QObject* parent)
    : QObject(parent)
    , m_settings(settingsFile, this)
    , m_session(dataDirectory, prompter, access, this)
    , m_images(m_session, this)
    , m_undo(m_session, m_images, this)
    , m_patients(m_session, m_undo, this)
    , m_trash(m_session, m_patients, this)
    , m_clinics(m_session, m_settings, m_patients, this)
    , m_stages(m_session, m_patients, this)
    , m_photos(m_session, m_images, m_undo, this)
    , m_imports(m_session, m_settings, m_patients, m_undo, this)
    , m_exports(m_session, m_settings, m_patients, m_clinics, m_stages, this)
    , m_backup(m_session, m_clinics, m_patients, m_images, this)
    , m_schedule(m_session, m_settings, this)
{
    // The name is taken from the opened settings because settingsFile may be empty, which stands
    // for the user's own store.
    const QString preferencesFile = SettingsFile::open(settingsFile)->fileName();
    m_backup.setSettingsFile(preferencesFile);
    m_schedule.setSettingsFile(preferencesFile);
    connect(&m_session, &LibrarySession::alertChanged, this, &AppModel::alertChanged);
    connect(&m_undo, &UndoController::seriesRestored, this, &AppModel::showRestoredSeries);
    connect(&m_undo, &UndoController::patientsRestored, this, &AppModel::showRestoredPatients);
    m_clinics.setUp();
    // Must come before the reload, which would otherwise read the other patients too.
    if (onlyPatientCode)
        m_patients.listOnlyCode(*onlyPatientCode);
    m_patients.reload();
    if (!m_session.readFailure().isEmpty())
        throw std::runtime_error(m_session.readFailure().toStdString());
    connect(&m_changeWatch, &QTimer::timeout, this, &AppModel::reloadIfChanged);
}

void AppModel::followLibraryChanges(std::chrono::milliseconds interval)
{
    m_changeWatch.start(interval);
}

void AppModel::reloadIfChanged()
{
    try {
        const bool changed = m_session.store().refreshIfChanged();
        // Cleared even when nothing changed: two failed looks in a row give one alert, and a
        // failure after a good look gives a new one.
        m_watchFailing = false;
        if (!changed)
            return;
    } catch (const std::exception& error) {
        if (!m_watchFailing)
            m_session.setAlert(LibrarySession::readFailureText(error));
        m_watchFailing = true;
        return;
    }
    m_clinics.reload();
    // The trash follows the patients.
    m_patients.reload();
}

AppModel::~AppModel()
{
    // Members go in reverse order, controllers before the session. Stopping here lets running jobs
    // end while their receivers still exist.
    m_session.workers().stop();
}

// The user sees what was taken back: the patient and stage it was in, when the patient is listed.
void AppModel::showRestoredSeries(const Series& series)
{
    if (!m_patients.listedPatient(series.patientID)) {
        m_patients.recomputeProgress(series.patientID);
        return;
    }
    if (m_session.selectedPatientID() != series.patientID)
        m_patients.clickPatient(series.patientID);
    // Set after the click, so that the restored series decides the stage on show.
    m_session.setStage(series.stage);
    m_patients.recomputeProgress(series.patientID);
}

// A patient back from the trash is shown; one sent there again leaves the list.
void AppModel::showRestoredPatients(const QList<Patient>& patients)
{
    m_patients.reload();
    // Asked after the reload, so a patient sent back to the trash is no longer listed. With
    // several patients the selection is not moved to one of them.
    if (patients.size() == 1 && m_patients.listedPatient(patients.first().id))
        m_patients.clickPatient(patients.first().id);
}

} // namespace calipra

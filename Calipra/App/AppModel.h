#pragma once

#include "Calipra/App/LibraryAccess.h"
#include "Calipra/App/backup/BackupController.h"
#include "Calipra/App/clinics/ClinicsController.h"
#include "Calipra/App/exports/ExportsController.h"
#include "Calipra/App/images/ImagesController.h"
#include "Calipra/App/imports/ImportController.h"
#include "Calipra/App/patients/PatientsController.h"
#include "Calipra/App/patients/TrashController.h"
#include "Calipra/App/photos/PhotosController.h"
#include "Calipra/App/schedule/ScheduleController.h"
#include "Calipra/App/session/LibrarySession.h"
#include "Calipra/App/settings/SettingsController.h"
#include "Calipra/App/stages/StagesController.h"
#include "Calipra/App/undo/UndoController.h"

#include <QObject>
#include <QTimer>

#include <chrono>

namespace calipra {

class Prompter;

// The application's model: the open library's session and one controller per feature, each with
// its own state and operations. The views reach a feature as a property of this root
// (`model.patients.addPatient(…)`), C++ callers through the accessor of the same name.
class AppModel : public QObject {
    Q_OBJECT

    // The message waiting to be shown; empty when there is none. The window clears it.
    Q_PROPERTY(QString alert READ alert WRITE setAlert NOTIFY alertChanged)
    // True when another process holds the library: it can be viewed, and every change is refused.
    Q_PROPERTY(bool readOnly READ readOnly CONSTANT)
    Q_PROPERTY(calipra::SettingsController* settings READ settingsObject CONSTANT)
    Q_PROPERTY(calipra::PatientsController* patients READ patientsObject CONSTANT)
    Q_PROPERTY(calipra::TrashController* trash READ trashObject CONSTANT)
    Q_PROPERTY(calipra::ClinicsController* clinics READ clinicsObject CONSTANT)
    Q_PROPERTY(calipra::StagesController* stages READ stagesObject CONSTANT)
    Q_PROPERTY(calipra::PhotosController* photos READ photosObject CONSTANT)
    Q_PROPERTY(calipra::ImportController* imports READ importsObject CONSTANT)
    Q_PROPERTY(calipra::ImagesController* images READ imagesObject CONSTANT)
    Q_PROPERTY(calipra::ExportsController* exports READ exportsObject CONSTANT)
    Q_PROPERTY(calipra::BackupController* backup READ backupObject CONSTANT)
    Q_PROPERTY(calipra::ScheduleController* schedule READ scheduleObject CONSTANT)
    Q_PROPERTY(calipra::UndoController* undo READ undoObject CONSTANT)

public:
    // Starts the model on the data folder (the user's own when empty) and the settings file (the
    // user's own store when empty). Questions go to the prompter; without one every question
    // counts as cancelled. Throws StoreError when the library's database cannot be opened, and
    // std::runtime_error when what it holds cannot be read: a stand-in would lose every change
    // without a word, or show an empty library for a full one. The caller holds the library's lock
    // (LibraryLock) for a model that may change the library.
    explicit AppModel(const QString& dataDirectory = {}, const QString& settingsFile = {}, Prompter* prompter = nullptr,
                      QObject* parent = nullptr);
    AppModel(const QString& dataDirectory, const QString& settingsFile, Prompter* prompter, const LibraryAccess& access,
             QObject* parent = nullptr);
    // A model for work on the patients with that code alone: it lists and reads no other.
    AppModel(const QString& dataDirectory, const QString& settingsFile, Prompter* prompter, const LibraryAccess& access,
             const std::optional<QString>& onlyPatientCode, QObject* parent = nullptr);
    // Waits for the background work, which reports to the controllers.
    ~AppModel() override;
    AppModel(const AppModel&) = delete;
    AppModel& operator=(const AppModel&) = delete;

    [[nodiscard]] LibrarySession& session() { return m_session; }
    [[nodiscard]] const LibrarySession& session() const { return m_session; }
    [[nodiscard]] SettingsController& settings() { return m_settings; }
    [[nodiscard]] const SettingsController& settings() const { return m_settings; }
    [[nodiscard]] PatientsController& patients() { return m_patients; }
    [[nodiscard]] const PatientsController& patients() const { return m_patients; }
    [[nodiscard]] TrashController& trash() { return m_trash; }
    [[nodiscard]] const TrashController& trash() const { return m_trash; }
    [[nodiscard]] ClinicsController& clinics() { return m_clinics; }
    [[nodiscard]] const ClinicsController& clinics() const { return m_clinics; }
    [[nodiscard]] StagesController& stages() { return m_stages; }
    [[nodiscard]] const StagesController& stages() const { return m_stages; }
    [[nodiscard]] PhotosController& photos() { return m_photos; }
    [[nodiscard]] const PhotosController& photos() const { return m_photos; }
    [[nodiscard]] ImportController& imports() { return m_imports; }
    [[nodiscard]] const ImportController& imports() const { return m_imports; }
    [[nodiscard]] ImagesController& images() { return m_images; }
    [[nodiscard]] const ImagesController& images() const { return m_images; }
    [[nodiscard]] ExportsController& exports() { return m_exports; }
    [[nodiscard]] const ExportsController& exports() const { return m_exports; }
    [[nodiscard]] BackupController& backup() { return m_backup; }
    [[nodiscard]] const BackupController& backup() const { return m_backup; }
    [[nodiscard]] ScheduleController& schedule() { return m_schedule; }
    [[nodiscard]] const ScheduleController& schedule() const { return m_schedule; }
    [[nodiscard]] UndoController& undo() { return m_undo; }
    [[nodiscard]] const UndoController& undo() const { return m_undo; }

    [[nodiscard]] const QString& alert() const { return m_session.alert(); }
    void setAlert(const QString& alert) { m_session.setAlert(alert); }
    [[nodiscard]] bool readOnly() const { return m_session.readOnly(); }

    // For a library on view only: looks every interval whether the process that holds it changed
    // it, and then reads the clinics, patients, trash and the series on show again.
    void followLibraryChanges(std::chrono::milliseconds interval);
    // Looks once, as each interval does.
    void reloadIfChanged();

Q_SIGNALS:
    void alertChanged();

private:
    [[nodiscard]] SettingsController* settingsObject() { return &m_settings; }
    [[nodiscard]] PatientsController* patientsObject() { return &m_patients; }
    [[nodiscard]] TrashController* trashObject() { return &m_trash; }
    [[nodiscard]] ClinicsController* clinicsObject() { return &m_clinics; }
    [[nodiscard]] StagesController* stagesObject() { return &m_stages; }
    [[nodiscard]] PhotosController* photosObject() { return &m_photos; }
    [[nodiscard]] ImportController* importsObject() { return &m_imports; }
    [[nodiscard]] ImagesController* imagesObject() { return &m_images; }
    [[nodiscard]] ExportsController* exportsObject() { return &m_exports; }
    [[nodiscard]] BackupController* backupObject() { return &m_backup; }
    [[nodiscard]] ScheduleController* scheduleObject() { return &m_schedule; }
    [[nodiscard]] UndoController* undoObject() { return &m_undo; }
    // Shows what an undo or redo brought back.
    void showRestoredSeries(const Series& series);
    void showRestoredPatients(const QList<Patient>& patients);

    SettingsController m_settings;
    LibrarySession m_session;
    ImagesController m_images;
    UndoController m_undo;
    PatientsController m_patients;
    TrashController m_trash;
    ClinicsController m_clinics;
    StagesController m_stages;
    PhotosController m_photos;
    ImportController m_imports;
    ExportsController m_exports;
    BackupController m_backup;
    ScheduleController m_schedule;
    QTimer m_changeWatch;
    // A failed look is said once, not at every interval until it succeeds.
    bool m_watchFailing = false;
};

} // namespace calipra

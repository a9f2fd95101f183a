#pragma once

#include "Calipra/App/BackgroundWorkers.h"
#include "Calipra/App/LibraryAccess.h"
#include "Calipra/App/Outcome.h"
#include "CalipraKit/Import/ImportService.h"
#include "CalipraKit/Records/Patient.h"
#include "CalipraKit/Records/Series.h"
#include "CalipraKit/Store/LibraryStore.h"

#include <QObject>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <optional>

namespace calipra {

class Prompter;

// What every feature of the window shares: the open library (its store, photo folder and worker
// threads), the questions to the user, the message waiting to be shown, and where the user is:
// the active clinic, the patient on show, the stage and its series. It lives on the main thread,
// the only thread that touches the store. The feature controllers change it; each keeps the rest of
// its own state.
class LibrarySession : public QObject {
    Q_OBJECT

public:
    // Opens the library in the data folder (the user's own when empty). Questions go to the
    // prompter; without one every question counts as cancelled. Throws StoreError when the
    // library's database cannot be opened: a stand-in would lose every change without a word.
    LibrarySession(const QString& dataDirectory, Prompter* prompter, const LibraryAccess& access,
                   QObject* parent = nullptr);

    [[nodiscard]] const QString& dataDirectory() const { return m_dataDirectory; }
    [[nodiscard]] const QString& photoDirectory() const { return m_importer.libraryDirectory(); }
    [[nodiscard]] LibraryStore& store() { return m_store; }
    [[nodiscard]] const LibraryStore& store() const { return m_store; }
    // Another connection in place of the store, as a restore needs while it swaps the files.
    void replaceStore(LibraryStore store);
    [[nodiscard]] const ImportService& importer() const { return m_importer; }
    [[nodiscard]] Prompter* prompter() const { return m_prompter; }
    [[nodiscard]] bool readOnly() const { return m_access.isReadOnly(); }
    [[nodiscard]] BackgroundWorkers& workers() { return m_workers; }
    [[nodiscard]] const BackgroundWorkers& workers() const { return m_workers; }
    [[nodiscard]] std::optional<QString> storedPhotoPath(const QString& fileRef) const;

    // The message waiting to be shown; empty when there is none. The window clears it.
    [[nodiscard]] const QString& alert() const { return m_alert; }
    void setAlert(const QString& alert);
    // What the latest operation came to; for the ones that end later (imports, exports, backups)
    // it is set when they end.
    [[nodiscard]] const Outcome& lastOutcome() const { return m_lastOutcome; }
    // Keeps the outcome as the last one and shows its message, if any; returns it.
    Outcome report(const Outcome& outcome);
    // Keeps the outcome as the last one without an alert, for a success the window shows
    // another way (an export's note); returns it.
    Outcome keep(const Outcome& outcome);
    // The refusal, already reported, when the library is open for viewing only.
    [[nodiscard]] std::optional<Outcome> refuseChange();
    // The same, and when the photo list of the series on show is damaged: a change to its photos.
    [[nodiscard]] std::optional<Outcome> refuseSeriesChange();
    // The same for a change to the series given.
    [[nodiscard]] std::optional<Outcome> refuseSeriesChange(const Series& series);
    // Runs a store read. When it fails, the failure is kept and shown, and the read counts as
    // empty: the window goes on, a command reports it (readFailed).
    template <typename Read> [[nodiscard]] auto readOrReport(Read&& read) -> decltype(read())
    {
        try {
            return read();
        } catch (const std::exception& error) {
            reportReadFailure(error);
            return {};
        }
    }
    // What the user is told when a read of the library fails.
    [[nodiscard]] static QString readFailureText(const std::exception& error);
    // Why a read of the library failed, the first time one did; empty when none did.
    [[nodiscard]] const QString& readFailure() const { return m_readFailure; }
    // Runs a store or file write; when it fails, reports `failure` followed by the reason.
    Outcome writeOrAlert(const QString& failure, const std::function<void()>& write);
    // Deletes the photo files that no record of the library, trash included, refers to any more.
    // A file still in use, or named in a damaged photo list, or every file when the records cannot
    // be read, stays; a failure alerts.
    Outcome deleteUnreferencedFiles(const QStringList& fileRefs);
    // Deletes the files of the patients and stages deleted so far (DeletedPhotoFiles); a failure alerts.
    Outcome finishDeletions();
    // The patient's series as stored; none when they cannot be read (reported as above).
    [[nodiscard]] QList<Series> seriesOf(const QUuid& patientID);

    // Where the user is.
    [[nodiscard]] const std::optional<QUuid>& activeClinicID() const { return m_activeClinicID; }
    void setActiveClinicID(const std::optional<QUuid>& id);
    // A patient from before clinics existed belongs to every clinic.
    [[nodiscard]] bool belongsToActiveClinic(const Patient& patient) const;
    // The same for a patient of that clinic, none for one from before clinics.
    [[nodiscard]] bool belongsToActiveClinic(const std::optional<QUuid>& clinicID) const;
    [[nodiscard]] const std::optional<QUuid>& selectedPatientID() const { return m_selectedPatientID; }
    void setSelectedPatientID(const std::optional<QUuid>& id);
    [[nodiscard]] const SeriesStage& stage() const { return m_stage; }
    // Shows the selected patient's series at that stage, loaded from the store.
    void setStage(const SeriesStage& stage);
    // The selected patient's series at the stage; none without a selected patient.
    [[nodiscard]] const std::optional<Series>& series() const { return m_series; }
    // The stages offered for the selected patient, in display order.
    [[nodiscard]] const QList<SeriesStage>& displayStages() const { return m_displayStages; }

    // Loads the selected patient's series at the stage (created empty when there is none).
    void reloadSeries();
    // Switches to the stage and shows its series from those given, without reading the store.
    void showStage(const SeriesStage& stage, const QList<Series>& stored);
    // Shows the series as changed or as the store now holds it.
    void setSeries(const std::optional<Series>& series);
    // Shows a changed series of the patient on show, and says so when its filled slots changed.
    void publishSeries(const Series& series);
    // The files of the series' photos were rewritten in place: the views draw them again.
    void redrawSeries() { Q_EMIT seriesChanged(); }
    // Threads for background work (folder imports, thumbnails, quality checks); one per core unless set.
    void setBackgroundThreadCount(int count) { m_workers.pool().setMaxThreadCount(std::max(count, 1)); }
    // Saves an empty series of the patient at the stage (not on view only); a failed save alerts.
    Series createEmptySeries(const QUuid& patientID, const SeriesStage& stage);
    // The defaults and the stages of the patient's series as read, in display order.
    [[nodiscard]] static QList<SeriesStage> offeredStages(const QList<Series>& stored);

Q_SIGNALS:
    void alertChanged();
    void activeClinicIDChanged();
    void selectedPatientIDChanged();
    void stageChanged();
    // The series on show changed, or the files of its photos were rewritten.
    void seriesChanged();
    void displayStagesChanged();
    // Which slots of one of the patient's series hold photos changed.
    void filledSlotsChanged(const QUuid& patientID);
    // A read of the library failed; the reason is a sentence for the user.
    void readFailed(const QString& reason);
    // The store is another connection, perhaps to another library.
    void storeReplaced();

private:
    // The selected patient's series at the current stage and its stages, from its series as read or
    // just written.
    void publishStoredSeries(const QList<Series>& stored);
    void setDisplayStages(const QList<SeriesStage>& stages);
    void reportReadFailure(const std::exception& error);

    LibraryAccess m_access;
    QString m_dataDirectory;
    LibraryStore m_store;
    ImportService m_importer;
    Prompter* m_prompter;

    QString m_alert;
    QString m_readFailure;
    Outcome m_lastOutcome;
    std::optional<QUuid> m_activeClinicID;
    std::optional<QUuid> m_selectedPatientID;
    SeriesStage m_stage = SeriesStage::t0();
    std::optional<Series> m_series;
    QList<SeriesStage> m_displayStages = SeriesStage::defaults();

    BackgroundWorkers m_workers;
};

} // namespace calipra

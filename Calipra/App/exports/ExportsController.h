#pragma once

#include "Calipra/App/DicomStageExport.h"
#include "Calipra/App/ExportNote.h"
#include "Calipra/App/Outcome.h"
#include "Calipra/App/WorkProgress.h"
#include "Calipra/Export/DrawnBox.h"
#include "Calipra/Export/ImageProvider.h"
#include "CalipraKit/Batch/BatchExportItem.h"
#include "CalipraKit/Records/Patient.h"
#include "CalipraKit/Records/Series.h"

#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace calipra {

class ClinicsController;
class LibrarySession;
class PatientsController;
class SettingsController;
class StagesController;
struct BatchTally;

// Every export: pages, slides, images and DICOM files of the series on show or the patient, and
// batches into a folder. Each needs a selected patient, most also the series on screen, and no
// export running; without them nothing happens. Destinations come from the prompter, a cancelled
// question ends the export quietly, failures are reported through the session's alert and
// successes through lastExport, the window's note. Once the destination is known the file is
// written on a worker thread, with batchProgress set (to one step) until it is done. The kinds, their names and menu
// texts are in ExportKinds.
class ExportsController : public QObject {
    Q_OBJECT

    Q_PROPERTY(QVariant batchProgress READ qmlBatchProgress NOTIFY batchProgressChanged)
    // The Export menu's items, in order: each a map of the kind's `name`, its `text`, whether it is
    // `printed` and whether it `startsGroup` of the menu.
    Q_PROPERTY(QVariantList exportMenu READ qmlExportMenu CONSTANT)
    // What the last export that went well wrote, for the window's note: a map of its `summary`,
    // the `path` of the file or folder and whether it `isFolder`; null once dismissed.
    Q_PROPERTY(QVariant lastExport READ qmlLastExport NOTIFY lastExportChanged)

public:
    ExportsController(LibrarySession& session, SettingsController& settings, PatientsController& patients,
                      ClinicsController& clinics, StagesController& stages, QObject* parent = nullptr);

    [[nodiscard]] const std::optional<WorkProgress>& batchProgress() const { return m_batchProgress; }
    [[nodiscard]] const std::optional<ExportNote>& lastExport() const { return m_lastExport; }
    Q_INVOKABLE void dismissLastExport();

    // Starts the export of that kind (an ExportKinds name), as its own operation below does;
    // stages are the two compared by a before/after. An unknown kind does nothing.
    Q_INVOKABLE void startExport(const QString& kind, const QStringList& stages = {});
    // The photo sheet of the series on screen, as PDF or PNG.
    Q_INVOKABLE void exportSheet(bool asPDF);
    // The case record of the series on screen as a JPEG, or on paper through the print dialog.
    Q_INVOKABLE void exportABO();
    Q_INVOKABLE void printABO();
    // A cover and one case record for every series of the selected patient that has photos.
    Q_INVOKABLE void exportPatientReport();
    // The selected patient's photos at two stages side by side.
    Q_INVOKABLE void exportBeforeAfter(const QString& stageA, const QString& stageB);
    // One slide per filled slot of the series on screen.
    Q_INVOKABLE void exportSlides();
    // A JPEG of every filled slot of the series on screen into a folder, for a board submission:
    // the finished photo alone, eye-barred when anonymiseOnExport is on.
    Q_INVOKABLE void exportSubmissionImages();
    // One DICOM file per filled slot of the series on screen, into a folder.
    Q_INVOKABLE void exportDicom();
    // Batches into a folder: a case record JPEG for every series with photos of the selected
    // patients, or a sheet PDF for every series with photos of every listed patient. They return
    // at once and go on from the event loop, one series a turn, with batchProgress set; the series
    // are read when the batch starts. Ignored while a batch runs.
    Q_INVOKABLE void batchExportSelectedPatients();
    Q_INVOKABLE void batchExportAll();
    // The photo as every export shows it: finished with its annotations, eye-barred when
    // anonymiseOnExport is on; none when its file cannot be read. With a drawn box (in pixels),
    // decoded no larger than drawing it into that box needs.
    [[nodiscard]] std::optional<QImage> imageForExport(const PhotoRecord& photo,
                                                       std::optional<DrawnBox> drawnBox = std::nullopt) const;

Q_SIGNALS:
    void batchProgressChanged();
    void lastExportChanged();
    // A batch export has ended, after its summary was set: how many files were written, how many not.
    void batchExportFinished(int written, int failed);

private:
    // "CODE — STAGE": a sheet's drawn title on every page, batches too, and the document title of
    // the sheet, slides and print of one stage.
    [[nodiscard]] static QString stageTitle(const QString& code, const QString& stage);
    void setBatchProgress(const std::optional<WorkProgress>& progress);
    // The export images of the series' photos, none for every slot without a series. Holds copies
    // of what it needs, so it may be called from any thread and outlive the controller's state.
    [[nodiscard]] ImageProvider exportImageLoader(const std::optional<Series>& series,
                                                  std::optional<DrawnBox> drawnBox) const;
    // The case record of the series (or an empty one).
    [[nodiscard]] std::optional<QImage> renderRecord(const std::optional<Series>& series, const QString& title,
                                                     QSizeF canvasSize) const;
    // The writes of the exports once the destination is known, made on this thread from the
    // current state and safe to run on any thread; each returns whether the file was written, and
    // throws when a file cannot be written.
    [[nodiscard]] std::function<bool()> sheetWriter(const std::optional<Series>& series, const QString& title,
                                                    bool asPDF, const QString& path) const;
    [[nodiscard]] std::function<bool()> reportWriter(const Patient& patient, const QList<Series>& withPhotos,
                                                     const QString& path) const;
    // Runs an export's write on a worker thread with batchProgress showing it, as a batch of one;
    // a failure shows failureMessage with the reason, a success the note.
    void runExport(std::function<bool()> write, const QString& failureMessage, const ExportNote& note);
    // A finished export: with every write done the note replaces the last one and nothing
    // alerts; otherwise the outcome is reported.
    void finishExport(const Outcome& outcome, const BatchTally& tally, const ExportNote& note);
    [[nodiscard]] static ExportNote writtenFile(const QString& path);
    [[nodiscard]] static ExportNote writtenFolder(const QString& folder, int photoCount);
    // The case record of the series, drawn when called; safe to call on any thread.
    [[nodiscard]] std::function<std::optional<QImage>()> recordRenderer(const std::optional<Series>& series,
                                                                        const QString& title, QSizeF canvasSize) const;
    // Writes the case record as a JPEG to the path given, while it is drawn; false when either
    // fails. Holds copies of what it needs, so it may be called from any thread.
    [[nodiscard]] std::function<bool(const QString& path)> recordWriter(const std::optional<Series>& series,
                                                                        const QString& title, QSizeF canvasSize) const;
    [[nodiscard]] QSizeF recordCanvasSize() const;
    // The export paper in points, turned as the orientation preference says.
    [[nodiscard]] QSizeF pagePoints() const;
    // The active clinic's name and logo when branding is on and the export is not anonymised;
    // empty and none otherwise.
    [[nodiscard]] QString brandedClinicName() const;
    [[nodiscard]] std::optional<QImage> brandedLogo() const;
    // One item per series with photos of the listed patients that pass the filter, in list order.
    [[nodiscard]] QList<BatchExportItem> batchItems(const std::function<bool(const Patient&)>& include) const;
    void startSelectedPatientsBatch(const QString& folder);
    void startAllSeriesBatch(const QString& folder);
    void startDicomExport(const DicomStageExport::Stage& stage, const QString& folder);
    // Runs the writes one after another on a worker thread with batchProgress following and the
    // tally counting (and keeping the first failure's reason), then finish.
    void runBatch(QList<std::function<bool()>> writes, const std::shared_ptr<BatchTally>& tally,
                  std::function<void()> finish);
    [[nodiscard]] QVariant qmlBatchProgress() const;
    [[nodiscard]] QVariantList qmlExportMenu() const;
    [[nodiscard]] QVariant qmlLastExport() const;

    LibrarySession& m_session;
    SettingsController& m_settings;
    PatientsController& m_patients;
    ClinicsController& m_clinics;
    StagesController& m_stages;
    std::optional<WorkProgress> m_batchProgress;
    std::optional<ExportNote> m_lastExport;
};

} // namespace calipra

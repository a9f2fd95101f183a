/*
 * Exports many series into one folder, either as record images for the selected patients or as PDF
 * sheets for all listed ones. Each export asks for a folder, collects the series that have photos,
 * and turns each into a function that writes one file and returns whether it did. runBatch runs
 * these in the background, counts the results in a shared tally and then calls the export's own
 * closing function, which words the summary. The batch progress doubles as the lock: while it is
 * set, no other export here starts.
 */
#include "Calipra/App/exports/ExportsController.h"

#include "Calipra/App/clinics/ClinicsController.h"
#include "Calipra/App/patients/PatientsController.h"
#include "Calipra/App/session/LibrarySession.h"
#include "Calipra/App/settings/SettingsController.h"
#include "Calipra/App/stages/StagesController.h"

#include "Calipra/App/BatchTally.h"
#include "Calipra/App/CountPhrases.h"
#include "Calipra/App/ExportImages.h"
#include "Calipra/App/ExportKinds.h"
#include "Calipra/App/Prompter.h"
#include "Calipra/App/StepsInBackground.h"
#include "Calipra/App/WriteFailure.h"
#include "Calipra/Export/SheetExporter.h"
#include "Calipra/Export/SlotImages.h"
#include "CalipraKit/Batch/BatchExporter.h"
#include "CalipraKit/Batch/BatchFileNamer.h"
#include "CalipraKit/Files/FileAccess.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace calipra {
namespace {

// The summary counts the failures; a batch that wrote nothing failed.
Outcome batchOutcome(const BatchTally& tally, const QString& summary)
{
    // A partial success counts as done: 1 file written and 4 failed still gives a done outcome,
    // with the failures told in the summary.
    return tally.written > 0 ? Outcome::done(summary) : Outcome::failed(summary);
}

} // namespace

void ExportsController::batchExportSelectedPatients()
{
    if (m_batchProgress || m_patients.selectedPatientIDs().isEmpty() || !m_session.prompter())
        return;
    // Checked before the folder is asked for, so the user does not choose one for an export that
    // would be refused.
    if (const std::optional<Outcome> failure = ExportImages::refuseWithoutFaceModel(m_settings.anonymiseOnExport())) {
        m_session.report(*failure);
        return;
    }
    m_session.prompter()->folder(FileWork::exports, ExportKinds::get(u"batch").translatedTitle(), tr("Export here"),
                                 this, [this](std::optional<QString> folder) {
                                     // A batch started while the folder was chosen goes first; the selection may be gone.
                                     if (folder && !m_batchProgress && !m_patients.selectedPatientIDs().isEmpty())
                                         startSelectedPatientsBatch(*folder);
                                 });
}

void ExportsController::startSelectedPatientsBatch(const QString& folder)
{
    // The selection is taken once, so the filter and the patient count in the summary speak of the
    // same set, even if the user selects others while the batch runs.
    const QSet<QUuid> selected = m_patients.selectedPatientIDs();
    const QList<BatchExportItem> items
        = batchItems([&](const Patient& patient) { return selected.contains(patient.id); });
    if (items.isEmpty()) {
        m_session.report(Outcome::refused(tr("No series with photos to export.")));
        return;
    }
    const QDir destination(folder);
    // One namer serves the whole batch, so it sees every name given out.
    BatchFileNamer names;
    QList<std::function<bool()>> writes;
    for (const BatchExportItem& item : items) {
        const QString stage = item.stage.rawValue;
        // Code and stage are cleaned separately before they are joined. Where cleaning leaves them
        // unchanged, code P12 and stage T1 give P12_T1_ABO.
        const QString base = BatchExporter::fileSafe(item.patientCode) + QLatin1Char('_')
                             + BatchExporter::hyphenateUnsafe(stage) + QStringLiteral("_ABO");
        // The writer and the path are both made now, in item order; only the call to write waits
        // for the background. The title uses the stage as it is, not the form cleaned for file
        // names.
        writes.append(
            [write = recordWriter(item.series, item.patientCode + QStringLiteral(" · ") + stage, recordCanvasSize()),
             path = destination.filePath(names.take(base, QStringLiteral("jpg")))] { return write(path); });
    }
    const int patientCount = static_cast<int>(selected.size());
    const auto tally = std::make_shared<BatchTally>();
    runBatch(std::move(writes), tally, [this, tally, patientCount, folder] {
        QString summary = tr("Exported %1 from %2.")
                              .arg(CountPhrases::aboRecords(tally->written), CountPhrases::patients(patientCount));
        if (tally->failed > 0)
            summary += QLatin1Char(' ') + tally->withReason(tr("%1 couldn't be written.").arg(tally->failed));
        finishExport(batchOutcome(*tally, summary), *tally, ExportNote{summary, folder, true});
    });
}

void ExportsController::batchExportAll()
{
    if (m_batchProgress || !m_session.prompter())
        return;
    m_session.prompter()->folder(FileWork::exports, ExportKinds::get(u"batch-all").translatedTitle(), tr("Export here"),
                                 this, [this](std::optional<QString> folder) {
                                     // No selection is needed here, so only a batch started in the
                                     // meantime stops this one.
                                     if (folder && !m_batchProgress)
                                         startAllSeriesBatch(*folder);
                                 });
}

void ExportsController::startAllSeriesBatch(const QString& folder)
{
    const QList<BatchExportItem> items = batchItems([](const Patient&) { return true; });
    if (items.isEmpty()) {
        m_session.report(Outcome::refused(tr("No series with photos to export.")));
        return;
    }
    const QDir destination(folder);
    BatchFileNamer names;
    QList<std::function<bool()>> writes;
    // Page and photo box are worked out once for the whole batch, so every sheet has the same
    // layout even if the paper setting changes while it runs. The box allows for all slots, not
    // just the filled ones.
    const QSizeF page = PaperSizes::sheetPoints(m_settings.exportPaper());
    const DrawnBox box = SheetExporter::pdfPhotoBox(page, ABOSlots::allCases().size());
    for (const BatchExportItem& item : items) {
        const QString stage = item.stage.rawValue;
        const QString path
            = destination.filePath(names.take(BatchExporter::baseName(item.patientCode, stage), QStringLiteral("pdf")));
        // Everything the sheet needs is captured by value, because the function runs after this
        // method has returned. The photos are loaded and the PDF built only then, one sheet per
        // step.
        writes.append(
            [title = stageTitle(item.patientCode, stage), load = exportImageLoader(item.series, box), page, path] {
                const QList<ABOSlot>& slots = ABOSlots::allCases();
                const QByteArray pdf = SheetExporter::pdfData(title, SlotImages::start(slots, load).pairs(slots), page);
                // A sheet that could not be built is a failure too, never an empty file.
                if (pdf.isEmpty())
                    return false;
                FileAccess::writeAtomically(path, pdf);
                return true;
            });
    }
    const auto tally = std::make_shared<BatchTally>();
    runBatch(std::move(writes), tally, [this, tally, folder] {
        const QString exported = tr("Exported %1").arg(CountPhrases::sheets(tally->written));
        // The two wordings end differently: without failures the full stop is added here, while
        // the failure phrase brings its own.
        const QString summary = tally->failed == 0
                                    ? exported + QLatin1Char('.')
                                    : tally->withReason(exported + tr("; %1 couldn't be written.").arg(tally->failed));
        finishExport(batchOutcome(*tally, summary), *tally, ExportNote{summary, folder, true});
    });
}

QList<BatchExportItem> ExportsController::batchItems(const std::function<bool(const Patient&)>& include) const
{
    QList<BatchExportItem> items;
    for (const Patient& patient : m_patients.listed()) {
        if (!include(patient))
            continue;
        // Each series becomes its own item, so a patient can give several files or none: with 3
        // photos at one stage and an empty second stage, there is one item.
        for (const Series& series : m_session.seriesOf(patient.id)) {
            if (series.filledCount() >= 1)
                items.append(BatchExportItem{patient.code, series.stage, series});
        }
    }
    return items;
}

void ExportsController::runBatch(QList<std::function<bool()>> writes, const std::shared_ptr<BatchTally>& tally,
                                 std::function<void()> finish)
{
    const int total = static_cast<int>(writes.size());
    // Set before any step runs, which closes the other exports' entry checks from here on.
    setBatchProgress(WorkProgress{0, total});
    QList<std::function<bool()>> steps;
    for (std::function<bool()>& write : writes) {
        // An exception must not leave the step, so it is turned into a failed write and the batch
        // goes on. Only the first reason is kept; a write that just returns false counts as failed
        // but leaves no reason.
        steps.append([write = std::move(write), tally] {
            try {
                return write();
            } catch (const std::exception& error) {
                if (tally->firstFailure.isEmpty())
                    tally->firstFailure = WriteFailure::reason(error);
                return false;
            }
        });
    }
    runStepsInBackground(
        m_session.workers(), this, std::move(steps),
        [this, tally, total](int done, bool written) {
            // Each step adds to exactly one counter. Of three writes where one succeeds, one
            // returns false and one throws, the tally ends at 1 written and 2 failed.
            ++(written ? tally->written : tally->failed);
            setBatchProgress(WorkProgress{done, total});
        },
        [this, tally, finish = std::move(finish)] {
            // Progress is cleared before the summary is reported, so whoever reacts to the report
            // or to the signal finds no batch running and can start the next.
            setBatchProgress(std::nullopt);
            finish();
            Q_EMIT batchExportFinished(tally->written, tally->failed);
        });
}

ExportNote ExportsController::writtenFolder(const QString& folder, int photoCount)
{
    // Only the folder's last path part is shown: /home/Exports gives Exports. The path must not
    // end in a slash, as the name would then be empty.
    return ExportNote{tr("Exported %1 into “%2”.").arg(CountPhrases::photos(photoCount), QFileInfo(folder).fileName()),
                      folder, true};
}

void ExportsController::setBatchProgress(const std::optional<WorkProgress>& progress)
{
    if (m_batchProgress == progress)
        return;
    m_batchProgress = progress;
    Q_EMIT batchProgressChanged();
}

} // namespace calipra

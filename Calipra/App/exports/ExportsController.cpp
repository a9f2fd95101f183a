/*
 * Turns the selected patient's series into files or a print and reports how it went. An export
 * method checks its preconditions, asks the prompter for a destination and, once answered, hands a
 * write closure to runExport, which passes it to runBatch as a batch of one; finishExport then
 * reports the failure or puts up the note. The closures hold copies of the series, titles, page
 * sizes and settings, since they run on a worker thread while the user may move on to another
 * patient. Photos reach the layouts through exportImageLoader, which applies the anonymise
 * setting. Printing goes its own way, without runExport.
 */
#include "Calipra/App/exports/ExportsController.h"

#include "Calipra/App/clinics/ClinicsController.h"
#include "Calipra/App/patients/PatientsController.h"
#include "Calipra/App/session/LibrarySession.h"
#include "Calipra/App/settings/SettingsController.h"
#include "Calipra/App/stages/StagesController.h"

#include "Calipra/App/BatchTally.h"
#include "Calipra/App/ExportImages.h"
#include "Calipra/App/ExportKinds.h"
#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/Prompter.h"
#include "Calipra/App/QmlValues.h"
#include "Calipra/App/WriteFailure.h"
#include "Calipra/App/exports/ExportedPatient.h"
#include "Calipra/Export/ABOExporter.h"
#include "Calipra/Export/BeforeAfterExporter.h"
#include "Calipra/Export/PatientReportExporter.h"
#include "Calipra/Export/RecordPrinter.h"
#include "Calipra/Export/SheetExporter.h"
#include "Calipra/Export/SlideExporter.h"
#include "Calipra/Export/SlotImages.h"
#include "CalipraKit/Slides/SlideLayout.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPrinter>

#include <algorithm>

namespace calipra {
namespace {

// Swaps width and height for landscape: 595 × 842 becomes 842 × 595. The size passed in must be
// the portrait one, or the result is turned the wrong way.
QSizeF oriented(QSizeF portrait, bool landscape)
{
    return landscape ? portrait.transposed() : portrait;
}

// The title of a case record, with two spaces on each side of the dot: code "C7" at stage
// "Initial" gives "C7  ·  Initial". stageTitle joins the same parts with a dash instead.
QString recordTitle(const QString& code, const QString& stage)
{
    return code + QStringLiteral("  ·  ") + stage;
}

// The rows of the record layout joined into one list, first row first: the slots whose photos a
// record loads. It is built on the first call and kept for the life of the program, so the
// reference stays valid. C++ initialises a local static once even when several threads arrive
// together, which matters because records are drawn on worker threads.
const QList<ABOSlot>& recordSlots()
{
    static const QList<ABOSlot> slots = [] {
        QList<ABOSlot> all;
        for (const QList<ABOSlot>& row : ABOExporter::layout())
            all.append(row);
        return all;
    }();
    return slots;
}

// Compares the raw stage value exactly, so upper and lower case differ, and takes the first match
// in list order if a stage occurs twice. The result is a copy, which a closure can keep after the
// list is gone.
std::optional<Series> firstAtStage(const QList<Series>& series, const QString& stage)
{
    const auto found
        = std::find_if(series.cbegin(), series.cend(), [&](const Series& one) { return one.stage.rawValue == stage; });
    return found != series.cend() ? std::optional(*found) : std::nullopt;
}

// A missing series counts as one without photos, so a before/after with a single side still has
// two lists to compare.
QList<ABOSlot> filledSlots(const std::optional<Series>& series)
{
    return series ? series->filledSlots() : QList<ABOSlot>();
}

} // namespace

// Only references are kept, so the session and the four controllers must outlive this object.
ExportsController::ExportsController(LibrarySession& session, SettingsController& settings,
                                     PatientsController& patients, ClinicsController& clinics, StagesController& stages,
                                     QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_settings(settings)
    , m_patients(patients)
    , m_clinics(clinics)
    , m_stages(stages)
{
}

// The series and title are captured when the destination is asked for, so moving to another
// patient while the dialog is open does not change the sheet. The paper and the anonymise setting
// are read later, when sheetWriter is called on the answer. A cancelled dialog gives no path, and
// nothing runs.
void ExportsController::exportSheet(bool asPDF)
{
    const std::optional<Patient> patient = m_patients.selectedPatient();
    if (!m_session.series() || !patient || !m_session.prompter() || m_batchProgress)
        return;
    const QString stage = m_session.series()->stage.rawValue;
    const ExportKind& kind = ExportKinds::get(asPDF ? u"sheet-pdf" : u"sheet-png");
    m_session.prompter()->saveFile(FileWork::exports, kind.translatedTitle(), kind.proposedName(patient->code, {stage}),
                                   kind.fileFilters(), this,
                                   [this, series = m_session.series(), title = stageTitle(patient->code, stage),
                                    asPDF](std::optional<QString> path) {
                                       if (path)
                                           runExport(sheetWriter(series, title, asPDF, *path),
                                                     tr("Couldn't export the photo sheet."), writtenFile(*path));
                                   });
}

QString ExportsController::stageTitle(const QString& code, const QString& stage)
{
    return code + QStringLiteral(" — ") + stage;
}

std::function<bool()> ExportsController::sheetWriter(const std::optional<Series>& series, const QString& title,
                                                     bool asPDF, const QString& path) const
{
    // Counts all slots, filled or not, because the closure below loads that same full list. A
    // smaller count would size the photo box for fewer photos than the sheet is given.
    const qsizetype count = ABOSlots::allCases().size();
    const QSizeF page = PaperSizes::sheetPoints(m_settings.exportPaper());
    // The PDF's box depends on the page and the count, the PNG's on the count alone, which is why
    // the paper setting plays no part in a PNG.
    const DrawnBox box = asPDF ? SheetExporter::pdfPhotoBox(page, count) : SheetExporter::pngPhotoBox(count);
    return [load = exportImageLoader(series, box), title, asPDF, page, path] {
        const QList<ABOSlot>& all = ABOSlots::allCases();
        const QList<SlotImage> pairs = SlotImages::start(all, load).pairs(all);
        return asPDF ? SheetExporter::exportPDF(title, pairs, path, page)
                     : SheetExporter::exportPNG(title, pairs, path);
    };
}

// Unlike the sheet, the write is prepared before the question: recordWriter takes the paper,
// orientation and anonymise setting as they are now, so changing them while the dialog is open has
// no effect on this record. Only the path is left open, and the answer binds it to make the write
// without arguments that runExport takes.
void ExportsController::exportABO()
{
    const std::optional<Patient> patient = m_patients.selectedPatient();
    if (!m_session.series() || !patient || !m_session.prompter() || m_batchProgress)
        return;
    const QString stage = m_session.series()->stage.rawValue;
    const ExportKind& kind = ExportKinds::get(u"abo");
    m_session.prompter()->saveFile(FileWork::exports, kind.translatedTitle(), kind.proposedName(patient->code, {stage}),
                                   kind.fileFilters(), this,
                                   [this, write = recordWriter(m_session.series(), recordTitle(patient->code, stage),
                                                               recordCanvasSize())](std::optional<QString> path) {
                                       if (path)
                                           runExport([write, file = *path] { return write(file); },
                                                     tr("Couldn't export the ABO record."), writtenFile(*path));
                                   });
}

// Draws and prints on the calling thread instead of through runExport, so batchProgress is not set
// and a success leaves no note.
void ExportsController::printABO()
{
    const std::optional<Patient> patient = m_patients.selectedPatient();
    if (!m_session.series() || !patient || !m_session.prompter())
        return;
    // Drawn before the dialog opens, so a record that cannot be drawn is reported without first
    // asking for a printer.
    const std::optional<QImage> record = renderRecord(
        m_session.series(), recordTitle(patient->code, m_session.series()->stage.rawValue), recordCanvasSize());
    if (!record) {
        m_session.report(Outcome::failed(tr("Couldn't prepare the record for printing.")));
        return;
    }
    // Shared because the callback may run after this function has returned: it keeps the printer
    // alive until the dialog is answered, and prints to the same object the dialog was given. The
    // image is copied into the callback for the same reason.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    RecordPrinter::configure(*printer, m_settings.exportLandscape(), m_settings.exportPaper(),
                             stageTitle(patient->code, m_session.series()->stage.rawValue));
    m_session.prompter()->print(printer, this, [this, printer, record = *record](bool accepted) {
        if (!accepted)
            return;
        // The print dialog reports nothing itself when the printer then refuses the job.
        const QString failure = tr("Couldn't print the ABO record.");
        // A failed print shows up either as false or as an exception. Both are reported here, the
        // exception with its reason added, because an exception must not escape into Qt's event
        // loop.
        try {
            m_session.report(RecordPrinter::print(record, *printer) ? Outcome::done() : Outcome::failed(failure));
        } catch (const std::exception& error) {
            m_session.report(Outcome::failed(failure + QLatin1Char(' ') + WriteFailure::reason(error)));
        }
    });
}

// Covers every stage of the patient, so no series needs to be on screen.
void ExportsController::exportPatientReport()
{
    const std::optional<Patient> patient = m_patients.selectedPatient();
    if (!patient || !m_session.prompter() || m_batchProgress)
        return;
    QList<Series> withPhotos = m_stages.allSeries();
    // Works on a copy of the list. A series without photos would otherwise add an empty record to
    // the report, and a patient with only such series is refused below before any question.
    withPhotos.removeIf([](const Series& series) { return series.filledCount() < 1; });
    if (withPhotos.isEmpty()) {
        m_session.report(Outcome::refused(tr("No photos to put in the report yet.")));
        return;
    }
    const ExportKind& kind = ExportKinds::get(u"report");
    m_session.prompter()->saveFile(FileWork::exports, kind.translatedTitle(), kind.proposedName(patient->code, {}),
                                   kind.fileFilters(), this,
                                   [this, patient = *patient, withPhotos](std::optional<QString> path) {
                                       if (path)
                                           runExport(reportWriter(patient, withPhotos, *path),
                                                     tr("Couldn't create the report."), writtenFile(*path));
                                   });
}

std::function<bool()> ExportsController::reportWriter(const Patient& patient, const QList<Series>& withPhotos,
                                                      const QString& path) const
{
    // The patient's details pass through ExportedPatient, so an anonymised report gets no name and
    // no notes. The record titles below use the code directly, which is the same in both cases.
    const ExportedPatient shown
        = ExportedPatient::of(patient, m_settings.anonymiseOnExport(), QDateTime::currentDateTime());
    PatientReportContent content{shown.code, shown.displayName,   shown.ageLine, shown.notes,
                                 {},         brandedClinicName(), brandedLogo()};
    for (const Series& series : withPhotos) {
        const QString stage = series.stage.rawValue;
        // Nothing is drawn here: each stage carries a function that draws its record when the
        // exporter calls it, which leaves the slow work to the worker thread.
        content.stages.append(
            ReportStage{stage, recordRenderer(series, recordTitle(patient.code, stage), recordCanvasSize())});
    }
    return [content, path, page = pagePoints()] { return PatientReportExporter::exportPDF(content, path, page); };
}

void ExportsController::exportBeforeAfter(const QString& stageA, const QString& stageB)
{
    const std::optional<Patient> patient = m_patients.selectedPatient();
    if (!patient || !m_session.prompter() || m_batchProgress)
        return;
    const QList<Series> stored = m_stages.allSeries();
    const std::optional<Series> before = firstAtStage(stored, stageA);
    const std::optional<Series> after = firstAtStage(stored, stageB);
    // One side is enough. With a series at only one of the stages, the other side's loader returns
    // no image for any slot and the export still goes ahead; it is refused only when both are
    // missing.
    if (!before && !after) {
        m_session.report(Outcome::refused(tr("No photos for those stages yet.")));
        return;
    }
    const ExportKind& kind = ExportKinds::get(u"before-after");
    m_session.prompter()->saveFile(
        FileWork::exports, kind.translatedTitle(), kind.proposedName(patient->code, {stageA, stageB}),
        kind.fileFilters(), this,
        [this, code = patient->code, stageA, stageB, before, after](std::optional<QString> path) {
            if (!path)
                return;
            const QSizeF page = pagePoints();
            // The captures are evaluated now, on this thread, because they read the settings and
            // the clinic; only the body runs on the worker. Both photo boxes and the PDF use the
            // one page size read above, so photos are decoded for the page they are drawn on.
            runExport(
                [code, stageA, stageB, loadBefore = exportImageLoader(before, BeforeAfterExporter::photoBox(page)),
                 loadAfter = exportImageLoader(after, BeforeAfterExporter::photoBox(page)),
                 compared = BeforeAfterExporter::comparedSlots(filledSlots(before), filledSlots(after)),
                 clinic = brandedClinicName(), logo = brandedLogo(), page, file = *path] {
                    const BeforeAfterContent content{code,      stageA,   stageB, loadBefore,
                                                     loadAfter, compared, clinic, logo};
                    return BeforeAfterExporter::exportPDF(content, file, page);
                },
                tr("Couldn't export the before/after."), writtenFile(*path));
        });
}

void ExportsController::exportSlides()
{
    const std::optional<Patient> patient = m_patients.selectedPatient();
    if (!m_session.series() || !patient || !m_session.prompter() || m_batchProgress)
        return;
    // The slides, their title and the loader with its anonymise setting are fixed before the
    // question, while the page size is read after the answer. An empty list means there is nothing
    // to show, so the user is not asked for a file.
    const QList<SlideSpec> specs = SlideLayout::slides(*m_session.series(), patient->code);
    if (specs.isEmpty()) {
        m_session.report(Outcome::refused(tr("No photos to export yet.")));
        return;
    }
    const ExportKind& kind = ExportKinds::get(u"slides");
    m_session.prompter()->saveFile(
        FileWork::exports, kind.translatedTitle(),
        kind.proposedName(patient->code, {m_session.series()->stage.rawValue}), kind.fileFilters(), this,
        [this, specs, title = stageTitle(patient->code, m_session.series()->stage.rawValue),
         load = exportImageLoader(m_session.series(), SlideExporter::photoBox())](std::optional<QString> path) {
            if (!path)
                return;
            // Handouts: each slide on a page of the export paper.
            runExport(
                [specs, title, load, page = pagePoints(), file = *path] {
                    QList<SlideEntry> entries;
                    for (const SlideSpec& spec : specs)
                        entries.append(SlideEntry{spec.slot, spec.title});
                    return SlideExporter::exportPDF(title, entries, load, file, page);
                },
                tr("Couldn't export the slides."), writtenFile(*path));
        });
}

// Keeps the order of ExportKinds::all() and leaves out kinds without a menu text. The name of an
// item is what startExport looks up when it is chosen.
QVariantList ExportsController::qmlExportMenu() const
{
    QVariantList items;
    for (const ExportKind& kind : ExportKinds::all()) {
        if (kind.menuText == nullptr)
            continue;
        items.append(QVariantMap{{QStringLiteral("name"), QString::fromLatin1(kind.name)},
                                 {QStringLiteral("text"), kind.translatedMenuText()},
                                 {QStringLiteral("printed"), kind.printed},
                                 {QStringLiteral("startsGroup"), kind.startsMenuGroup}});
    }
    return items;
}

void ExportsController::startExport(const QString& kind, const QStringList& stages)
{
    const ExportKind* found = ExportKinds::named(kind);
    if (found == nullptr)
        return;
    // Checked here for whichever kind was found, so an export that has to be refused under the
    // anonymise setting is reported before a destination is asked for.
    if (const std::optional<Outcome> failure = ExportImages::refuseWithoutFaceModel(m_settings.anonymiseOnExport())) {
        m_session.report(*failure);
        return;
    }
    found->start(*this, stages);
}

// The tally is shared: runBatch counts into it and the finish function reads it afterwards. With
// one write, failed is 0 or 1; 1 gives the failure message with its reason, 0 gives the note. If
// another export has taken m_batchProgress in the meantime, this one is dropped without a message.
void ExportsController::runExport(std::function<bool()> write, const QString& failureMessage, const ExportNote& note)
{
    // An export started from elsewhere while the destination was chosen goes first.
    if (m_batchProgress)
        return;
    const auto tally = std::make_shared<BatchTally>();
    runBatch({std::move(write)}, tally, [this, tally, failureMessage, note] {
        finishExport(tally->failed > 0 ? Outcome::failed(tally->withReason(failureMessage)) : Outcome::done(), *tally,
                     note);
    });
}

void ExportsController::finishExport(const Outcome& outcome, const BatchTally& tally, const ExportNote& note)
{
    // The count is tested as well as the outcome, so a run with 3 files written and 1 failed is
    // reported even if its outcome says it succeeded. An earlier note then stays as it was.
    if (!outcome.succeeded() || tally.failed > 0) {
        m_session.report(outcome);
        return;
    }
    m_session.keep(outcome);
    // Set before the signal, since a listener reads the new note back through qmlLastExport.
    m_lastExport = note;
    Q_EMIT lastExportChanged();
}

// Signals only when there was a note to remove, so a second call does nothing.
void ExportsController::dismissLastExport()
{
    if (!m_lastExport)
        return;
    m_lastExport.reset();
    Q_EMIT lastExportChanged();
}

// Made when the write starts but shown only if it succeeds. The summary has the file name alone,
// "C7.pdf" for "out/C7.pdf", while the path is kept whole.
ExportNote ExportsController::writtenFile(const QString& path)
{
    return ExportNote{tr("Exported “%1”.").arg(QFileInfo(path).fileName()), path, false};
}

QVariant ExportsController::qmlLastExport() const
{
    if (!m_lastExport)
        return {};
    return QVariantMap{{QStringLiteral("summary"), m_lastExport->summary},
                       {QStringLiteral("path"), m_lastExport->path},
                       {QStringLiteral("isFolder"), m_lastExport->isFolder}};
}

// Reads the session and settings at the moment of the call, so it belongs on the controller's own
// thread. exportImageLoader does the same work from copies for the workers; both end in
// ExportImages::forExport, which keeps a photo alike by either way.
std::optional<QImage> ExportsController::imageForExport(const PhotoRecord& photo,
                                                        std::optional<DrawnBox> drawnBox) const
{
    const std::optional<QString> path = m_session.storedPhotoPath(photo.fileRef);
    return path ? ExportImages::forExport(*path, photo, m_settings.anonymiseOnExport(), drawnBox) : std::nullopt;
}

// The photo directory and the anonymise setting are fixed when the loader is made, but a photo's
// file is opened only when its slot is asked for. A missing series, an empty slot or a path that
// cannot be resolved gives no image instead of an error.
ImageProvider ExportsController::exportImageLoader(const std::optional<Series>& series,
                                                   std::optional<DrawnBox> drawnBox) const
{
    return [photoDirectory = m_session.photoDirectory(), series, anonymise = m_settings.anonymiseOnExport(),
            drawnBox](ABOSlot slot) -> std::optional<QImage> {
        const std::optional<PhotoRecord> photo = series ? series->photo(slot) : std::nullopt;
        const std::optional<QString> path
            = photo ? LibraryLayout::photoPath(photoDirectory, photo->fileRef) : std::nullopt;
        return path ? ExportImages::forExport(*path, *photo, anonymise, drawnBox) : std::nullopt;
    };
}

// Runs the renderer at once on the calling thread, for the print, which needs the finished image
// before its dialog.
std::optional<QImage> ExportsController::renderRecord(const std::optional<Series>& series, const QString& title,
                                                      QSizeF canvasSize) const
{
    return recordRenderer(series, title, canvasSize)();
}

std::function<std::optional<QImage>()> ExportsController::recordRenderer(const std::optional<Series>& series,
                                                                         const QString& title, QSizeF canvasSize) const
{
    // The photo box and the drawing must use the same canvasSize; otherwise the photos are decoded
    // for a size other than the one they are drawn at.
    return [title, canvasSize, load = exportImageLoader(series, DrawnBox{ABOExporter::photoBoxSize(canvasSize)})] {
        return ABOExporter::render(title, SlotImages::start(recordSlots(), load).provider(), canvasSize);
    };
}

// Uses the same slots, loader and box as recordRenderer but writes a JPEG. A change to how one
// prepares its photos belongs in the other too, or the exported record will differ from the
// printed one.
std::function<bool(const QString&)> ExportsController::recordWriter(const std::optional<Series>& series,
                                                                    const QString& title, QSizeF canvasSize) const
{
    return [title, canvasSize,
            load = exportImageLoader(series, DrawnBox{ABOExporter::photoBoxSize(canvasSize)})](const QString& path) {
        return ABOExporter::exportJPEG(title, SlotImages::start(recordSlots(), load).provider(), canvasSize, path);
    };
}

QSizeF ExportsController::pagePoints() const
{
    return oriented(PaperSizes::portraitPoints(m_settings.exportPaper()), m_settings.exportLandscape());
}

// The same paper and orientation as pagePoints, but in pixels, because a record is drawn as an
// image and not laid out on a PDF page. The two sizes are not interchangeable.
QSizeF ExportsController::recordCanvasSize() const
{
    return oriented(PaperSizes::portraitPixels(m_settings.exportPaper()), m_settings.exportLandscape());
}

QString ExportsController::brandedClinicName() const
{
    // The practice's name tells where the patient is treated: anonymised exports leave it out.
    if (!m_settings.brandingEnabled() || m_settings.anonymiseOnExport())
        return {};
    // Branding can be on without an active clinic; the name is then empty.
    const std::optional<Clinic> clinic = m_clinics.activeClinic();
    return clinic ? clinic->name : QString();
}

// Bound to the same two conditions as the name, since a logo would identify the practice just as
// well.
std::optional<QImage> ExportsController::brandedLogo() const
{
    return m_settings.brandingEnabled() && !m_settings.anonymiseOnExport() ? m_clinics.clinicLogo() : std::nullopt;
}

QVariant ExportsController::qmlBatchProgress() const
{
    return QmlValues::workProgress(m_batchProgress);
}

} // namespace calipra

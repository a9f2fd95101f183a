/*
 * Imports single photos and sorted batches into the series on show. Each import checks that a
 * series is open and may be changed, copies the files into the library, edits a copy of the
 * series, saves it, and publishes it only once the save has succeeded. When the save fails, the
 * files just copied are cleaned up and the series on show stays as it was. Batches are classified
 * and copied on the session's worker pool while the calling thread waits. The QML overloads turn
 * URLs and slot names into paths and slots, then call the typed methods.
 */
#include "Calipra/App/imports/ImportController.h"

#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/PhotoSlotClassifier.h"
#include "Calipra/App/QmlValues.h"
#include "Calipra/App/SlotByName.h"
#include "Calipra/App/patients/PatientsController.h"
#include "Calipra/App/session/LibrarySession.h"
#include "Calipra/App/settings/SettingsController.h"
#include "Calipra/App/undo/UndoController.h"

#include "Calipra/App/CountPhrases.h"
#include "Calipra/App/ImportFeatures.h"
#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/PhotoIntake.h"
#include "Calipra/App/PhotoPlacement.h"
#include "Calipra/App/Prompter.h"
#include "Calipra/App/SeriesFiles.h"
#include "Calipra/App/WriteFailure.h"
#include "CalipraKit/BulkImport/BulkImportPlanner.h"
#include "CalipraKit/Codec/PixelLimit.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace calipra {
namespace {

// Builds the file dialog's patterns, so an extension "jpg" would become "*.jpg". Sorting gives the
// dialog a fixed order whatever order the extensions come in.
QStringList imageNameFilters()
{
    QStringList filters;
    for (const QString& extension : BulkImportPlanner::imageExtensions())
        filters.append(QStringLiteral("*.") + extension);
    filters.sort();
    return filters;
}

// Keeps one entry per URL, in order; a URL that is not a local file becomes an empty path.
QStringList localFiles(const QList<QUrl>& urls)
{
    QStringList paths;
    paths.reserve(urls.size());
    for (const QUrl& url : urls)
        paths.append(url.toLocalFile());
    return paths;
}

} // namespace

// The session, settings, patients and undo controllers are held by reference, so they must outlive
// this object.
ImportController::ImportController(LibrarySession& session, SettingsController& settings, PatientsController& patients,
                                   UndoController& undo, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_settings(settings)
    , m_patients(patients)
    , m_undo(undo)
    , m_filedPhotoFeatures(LibraryLayout::filedPhotoFeaturesPath(session.dataDirectory()), session.photoDirectory())
{
}

void ImportController::importPhoto(ABOSlot slot)
{
    if (!m_session.series()) {
        m_session.report(Outcome::refused(tr("Select or create a patient first.")));
        return;
    }
    if (!m_session.prompter() || m_session.refuseSeriesChange())
        return;
    // The answer comes through a callback, and no file means nothing was picked. importImage
    // repeats the checks above, because it works on the series on show at the time it runs.
    m_session.prompter()->openFile(FileWork::imports, tr("Import Photo"), imageNameFilters(), this,
                                   [this, slot](std::optional<QString> file) {
                                       if (file)
                                           m_session.report(importImage(*file, slot));
                                   });
}

Outcome ImportController::importImage(const QString& path, ABOSlot slot)
{
    if (!m_session.series())
        return m_session.report(Outcome::refused(tr("Select or create a patient first.")));
    if (const std::optional<Outcome> refusal = m_session.refuseSeriesChange())
        return *refusal;
    const QString fileName = QFileInfo(path).fileName();
    PhotoRecord record;
    // The copy comes before any change to the series, so a file that cannot be imported leaves the
    // series and the undo history untouched.
    try {
        record = PhotoIntake::copyIntoLibrary(m_session.importer(), path, slot, m_settings.autoCropSettings());
    } catch (const EXIFStripperError& error) {
        return m_session.report(Outcome::refused(importFailure(fileName, error.code())));
    } catch (const std::exception& error) {
        // An error from writing into the photo directory is the library's trouble and counts as
        // failed, with its reason. Any other error is put down to the chosen file and counts as
        // refused.
        return m_session.report(
            WriteFailure::isWriteInto(error, m_session.photoDirectory())
                ? Outcome::failed(tr("Couldn't import %1. %2").arg(fileName, WriteFailure::reason(error)))
                : Outcome::refused(importFailure(fileName, std::nullopt)));
    }
    // Work on a copy, and look up the slot's present photo before assign puts the new record in.
    Series changed = *m_session.series();
    const std::optional<PhotoRecord> replaced = changed.photo(slot);
    // The recording must take the series before it is edited, and the replaced file before the
    // cleanup further down can delete it.
    UndoRecording recording = m_undo.record(replaced ? tr("Replace Photo") : tr("Import Photo"));
    recording.noteSeries(changed);
    if (replaced)
        recording.keepFile(replaced->fileRef);
    changed.assign(record);
    if (const Outcome saved
        = m_session.writeOrAlert(tr("Couldn't save the imported photo."), [&] { m_session.store().save(changed); });
        !saved) {
        // The stored series does not name the new file, so it would stay behind as an orphan. The
        // recording is left uncommitted on this path.
        m_session.deleteUnreferencedFiles({record.fileRef});
        return saved;
    }
    m_session.publishSeries(changed);
    // The replaced file may go only now that the saved series no longer names it. Trouble in
    // deleting it becomes the result, but the import stands and is still recorded for undo.
    const Outcome outcome = replaced ? m_session.deleteUnreferencedFiles({replaced->fileRef}) : Outcome::done();
    recording.commit();
    return outcome;
}

// Only the damaged and too-large codes have a message of their own; other codes, and no code at
// all, get the general one.
QString ImportController::importFailure(const QString& fileName, std::optional<EXIFStripperError::Code> refusal)
{
    if (refusal == EXIFStripperError::Code::damaged)
        return tr("%1 is damaged: only part of the image could be read. It was not imported.").arg(fileName);
    if (refusal == EXIFStripperError::Code::tooLarge) {
        // Integer division gives whole megapixels: a limit of 50,500,000 pixels would be shown as
        // 50.
        return tr("%1 is too large: it has more than %2 megapixels. It was not imported.")
            .arg(fileName)
            .arg(ImageCodec::kMaximumPixelCount / 1'000'000);
    }
    return tr("Couldn't import %1. Make sure it's a valid image.").arg(fileName);
}

void ImportController::autoSortImport()
{
    if (!m_session.series()) {
        m_session.report(Outcome::refused(tr("Select or create a patient first.")));
        return;
    }
    if (!m_session.prompter() || m_session.refuseSeriesChange())
        return;
    m_session.prompter()->openFiles(FileWork::imports, tr("Import Photos"), imageNameFilters(), this,
                                    [this](std::optional<QStringList> files) {
                                        // An empty list is treated like a cancelled dialog, so no
                                        // summary about zero photos appears.
                                        if (files && !files->isEmpty())
                                            autoSort(*files);
                                    });
}

// Classifies all photos, plans their places, copies what the plan lists, then files the copies
// into the series and saves once. The plan needs the scores of the whole batch, which is why
// classifying is finished before copying starts.
std::optional<PlacementCounts> ImportController::autoSort(const QStringList& paths)
{
    if (!m_session.series()) {
        m_session.report(Outcome::refused(tr("Select or create a patient first.")));
        return std::nullopt;
    }
    if (m_session.refuseSeriesChange())
        return std::nullopt;
    Series changed = *m_session.series();
    const QList<std::optional<PhotoClassification>> classified = classifyAll(paths);
    const PlacementPlan placement = PhotoPlacement::plan(paths, ImportFeatures::scores(classified), changed, true);
    const QList<IntakeResult> copies = copyAll(placement.imports);
    const PlacementCounts counts = PhotoPlacement::file(changed, placement, copies);
    if (!m_session.writeOrAlert(tr("Couldn't save the imported photos."), [&] { m_session.store().save(changed); })) {
        // The series on show is still the one from before the batch, so comparing it with the
        // changed copy finds the files to clean up.
        m_session.deleteUnreferencedFiles(SeriesFiles::dropped(changed, *m_session.series()));
        return std::nullopt;
    }
    m_session.publishSeries(changed);
    // Features are remembered only after the save, so the classifier does not learn from photos
    // that never reached the library.
    m_filedPhotoFeatures.remember(ImportFeatures::filedInSlots(changed, placement, copies, paths, classified));
    // The summary tells what happened either way; a sort that stored nothing did not do its job.
    const QString summary = autoSortSummary(counts);
    m_session.report(counts.unsaved > 0     ? Outcome::failed(summary)
                     : counts.readable == 0 ? Outcome::refused(summary)
                                            : Outcome::done(summary));
    return counts;
}

// Readable photos without a slot are the ones in the tray: 10 readable and 7 placed gives 3 kept.
// Sentences for zero counts are left out, apart from the first.
QString ImportController::autoSortSummary(const PlacementCounts& counts) const
{
    QString summary = tr("Placed %n photo(s) in their best-matching slots.", nullptr, counts.placed);
    if (const int kept = counts.readable - counts.placed; kept > 0)
        summary += QLatin1Char(' ') + tr("%1 kept in the Unsorted tray to place by hand.").arg(kept);
    if (counts.unreadable > 0)
        summary += QLatin1Char(' ') + tr("%1 couldn't be read.").arg(counts.unreadable);
    if (counts.unsaved > 0)
        summary += QLatin1Char(' ') + tr("%1 couldn't be saved. %2").arg(counts.unsaved).arg(counts.writeFailure);
    return summary;
}

// Both run on the worker threads and on this one, which waits for them: the results are in list
// order, as if the photos had been done one by one.
QList<std::optional<PhotoClassification>> ImportController::classifyAll(const QStringList& paths)
{
    // Fetched once for the batch, so all its photos are judged by the same examples; the shared
    // pointer captured below keeps the classifier alive for the workers.
    const std::shared_ptr<const SlotClassifier> classifier = sortingClassifier();
    return QtConcurrent::blockingMapped<QList<std::optional<PhotoClassification>>>(
        &m_session.workers().pool(), paths,
        [classifier](const QString& path) { return PhotoIntake::classify(path, *classifier); });
}

QList<IntakeResult> ImportController::copyAll(const QList<PlacementPlan::Import>& imports) const
{
    // The importer and crop settings are captured once on the calling thread, so the workers do
    // not go back to the session or settings controller for them.
    return QtConcurrent::blockingMapped<QList<IntakeResult>>(
        &m_session.workers().pool(), imports,
        [importer = m_session.importer(),
         settings = m_settings.autoCropSettings()](const PlacementPlan::Import& import) {
            return PhotoIntake::importRecord(importer, import.path, import.slot, settings);
        });
}

// A classifier given through setClassifier wins. Otherwise a new one is built on each call and not
// stored, so photos filed by one batch can serve as examples for the next.
std::shared_ptr<const SlotClassifier> ImportController::sortingClassifier()
{
    if (m_classifier)
        return m_classifier;
    QList<FiledPhoto> filed;
    try {
        filed = m_session.store().recentlyFiledPhotos(kExamplesPerSlot);
    } catch (const std::exception&) {
        // Sorting goes on without examples.
    }
    return std::make_shared<PhotoSlotClassifier>(m_filedPhotoFeatures.examples(filed, m_session.workers().pool()));
}

// Null is ignored and leaves the classifier in use as it is, so this cannot switch back to the
// default one.
void ImportController::setClassifier(std::shared_ptr<const SlotClassifier> classifier)
{
    if (classifier)
        m_classifier = std::move(classifier);
}

void ImportController::importPhoto(const QString& slot)
{
    SlotByName::run(slot, [this](ABOSlot parsed) { importPhoto(parsed); });
}

Outcome ImportController::importImage(const QUrl& file, const QString& slot)
{
    return SlotByName::outcome(slot, [&](ABOSlot parsed) { return importImage(file.toLocalFile(), parsed); });
}

// The counts are dropped here; QML learns the result from the message autoSort reports.
void ImportController::autoSort(const QList<QUrl>& files)
{
    autoSort(localFiles(files));
}

void ImportController::bulkImport(const QUrl& folder)
{
    bulkImport(folder.toLocalFile());
}

QVariant ImportController::qmlBulkProgress() const
{
    return QmlValues::workProgress(m_bulkProgress);
}

} // namespace calipra

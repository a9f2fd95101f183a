/*
 * Brings photos into the open series, files them into slots and takes them out again. A change is
 * made on a copy of m_series, saved through m_store and published with publishSeries once the save
 * has succeeded, so what the views show does not run ahead of the library. New files are copied in
 * before the record is saved, and old ones are deleted after it; if the save fails, the new copies
 * are deleted instead. Automatic sorting scores the photos on worker threads, plans their slots,
 * copies the files and then enters the results in the series.
 */
#include "Calipra/App/AppModel.h"

#include "Calipra/App/CountPhrases.h"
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

QStringList imageNameFilters()
{
    QStringList filters;
    for (const QString& extension : BulkImportPlanner::imageExtensions())
        filters.append(QStringLiteral("*.") + extension);
    // Gives the dialog the same order of patterns whatever order the extensions come in.
    filters.sort();
    return filters;
}

} // namespace

void AppModel::importPhoto(ABOSlot slot)
{
    if (!m_series) {
        report(Outcome::refused(tr("Select or create a patient first.")));
        return;
    }
    if (!m_prompter || refuseChange())
        return;
    // The answer comes through a callback, and the series may have changed by then, so importImage
    // repeats the checks made above.
    m_prompter->openFile(tr("Import Photo"), imageNameFilters(), this, [this, slot](std::optional<QString> file) {
        if (file)
            report(importImage(*file, slot));
    });
}

// Copies the file into the library first and points the slot at the copy second. Until the save
// succeeds, m_series and the file of the slot's previous photo are left alone, so a failure at any
// step keeps the old photo.
Outcome AppModel::importImage(const QString& path, ABOSlot slot)
{
    if (!m_series)
        return report(Outcome::refused(tr("Select or create a patient first.")));
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    const QString fileName = QFileInfo(path).fileName();
    PhotoRecord record;
    try {
        record = PhotoIntake::copyIntoLibrary(m_importer, path, slot, autoCropSettings());
    } catch (const EXIFStripperError& error) {
        return report(Outcome::refused(importFailure(fileName, error.code())));
    } catch (const std::exception& error) {
        // Trouble with writing into the photo directory counts as failed and names the reason.
        // Other errors are put down to the chosen file and refused with the general message.
        return report(WriteFailure::isWriteInto(error, photoDirectory())
                          ? Outcome::failed(tr("Couldn't import %1. %2").arg(fileName, WriteFailure::reason(error)))
                          : Outcome::refused(importFailure(fileName, std::nullopt)));
    }
    Series changed = *m_series;
    // Read before assign gives the slot its new record, to know which file may lose its last
    // reference.
    const std::optional<PhotoRecord> replaced = changed.photo(slot);
    changed.assign(record);
    if (const Outcome saved = writeOrAlert(tr("Couldn't save the imported photo."), [&] { m_store.save(changed); });
        !saved) {
        deleteUnreferencedFiles({record.fileRef});
        return saved;
    }
    publishSeries(changed);
    // The old file goes last. If its deletion fails, the caller gets that outcome, but the import
    // stands.
    return replaced ? deleteUnreferencedFiles({replaced->fileRef}) : Outcome::done();
}

// An empty refusal equals none of the codes, so it ends in the general message, as do codes
// without a text of their own.
QString AppModel::importFailure(const QString& fileName, std::optional<EXIFStripperError::Code> refusal)
{
    if (refusal == EXIFStripperError::Code::damaged)
        return tr("%1 is damaged: only part of the image could be read. It was not imported.").arg(fileName);
    if (refusal == EXIFStripperError::Code::tooLarge) {
        return tr("%1 is too large: it has more than %2 megapixels. It was not imported.")
            .arg(fileName)
            .arg(ImageCodec::kMaximumPixelCount / 1'000'000);
    }
    return tr("Couldn't import %1. Make sure it's a valid image.").arg(fileName);
}

void AppModel::autoSortImport()
{
    if (!m_series) {
        report(Outcome::refused(tr("Select or create a patient first.")));
        return;
    }
    if (!m_prompter || refuseChange())
        return;
    m_prompter->openFiles(tr("Import Photos"), imageNameFilters(), this, [this](std::optional<QStringList> files) {
        // An empty choice stops here; autoSort would report it as a sort that placed nothing.
        if (files && !files->isEmpty())
            autoSort(*files);
    });
}

// Returns the counts even when no photo was placed. nullopt means that the sort was refused or its
// result could not be saved.
std::optional<PlacementCounts> AppModel::autoSort(const QStringList& paths)
{
    if (!m_series) {
        report(Outcome::refused(tr("Select or create a patient first.")));
        return std::nullopt;
    }
    if (refuseChange())
        return std::nullopt;
    Series changed = *m_series;
    const PlacementCounts counts = assignAndImport(paths, changed, false);
    if (!writeOrAlert(tr("Couldn't save the imported photos."), [&] { m_store.save(changed); })) {
        // The arguments are the other way round than in removePhoto: the unsaved series comes
        // first, so the list holds the files this sort has just brought in.
        deleteUnreferencedFiles(SeriesFiles::dropped(changed, *m_series));
        return std::nullopt;
    }
    publishSeries(changed);
    // The summary tells what happened either way; a sort that placed nothing did not do its job.
    const QString summary = autoSortSummary(counts);
    // Unsaved photos are tested first: 5 placed and 1 unsaved make a failed outcome, not a done
    // one.
    report(counts.unsaved > 0   ? Outcome::failed(summary)
           : counts.placed == 0 ? Outcome::refused(summary)
                                : Outcome::done(summary));
    return counts;
}

QString AppModel::autoSortSummary(const PlacementCounts& counts) const
{
    QString summary = tr("Placed %1 in their best-matching slots.").arg(CountPhrases::photos(counts.placed));
    // 10 readable photos with 7 placed give 3 here; unreadable ones get their own sentence below.
    if (const int unplaced = counts.readable - counts.placed; unplaced > 0) {
        summary += QLatin1Char(' ')
                   + tr("%1 didn't fit (no free matching slot left). Right-click a slot → Replace, or drop one "
                        "photo on it to swap.")
                         .arg(unplaced);
    }
    if (counts.unreadable > 0)
        summary += QLatin1Char(' ') + tr("%1 couldn't be read.").arg(counts.unreadable);
    if (counts.unsaved > 0)
        summary += QLatin1Char(' ') + tr("%1 couldn't be saved. %2").arg(counts.unsaved).arg(counts.writeFailure);
    return summary;
}

// The plan needs the scores and the copying needs the plan, so the three stages run one after
// another. The series is the caller's working copy: saving it, and deleting the new files if that
// fails, is left to the caller.
PlacementCounts AppModel::assignAndImport(const QStringList& paths, Series& series, bool importSurplus)
{
    const PlacementPlan placement = PhotoPlacement::plan(paths, classifyAll(paths), series, importSurplus);
    return PhotoPlacement::file(series, placement, copyAll(placement.imports));
}

// Both run on the worker threads and on this one, which waits for them: the results are in list
// order, as if the photos had been done one by one.
QList<std::optional<SlotScores>> AppModel::classifyAll(const QStringList& paths)
{
    // Fetched once, before the jobs start. They share this one object, so a classifier must allow
    // slotScores to use it from several threads at the same time.
    const std::shared_ptr<const SlotClassifier> classifier = sortingClassifier();
    return QtConcurrent::blockingMapped<QList<std::optional<SlotScores>>>(
        &m_workers.pool(), paths,
        [classifier](const QString& path) { return PhotoIntake::slotScores(path, *classifier); });
}

QList<IntakeResult> AppModel::copyAll(const QList<PlacementPlan::Import>& imports) const
{
    // The importer and the crop settings are captured by value up front, so the jobs do not read
    // the model's members from other threads.
    return QtConcurrent::blockingMapped<QList<IntakeResult>>(
        &m_workers.pool(), imports,
        [importer = m_importer, settings = autoCropSettings()](const PlacementPlan::Import& import) {
            return PhotoIntake::importRecord(importer, import.path, import.slot, settings);
        });
}

double AppModel::ratio(ABOSlot slot) const
{
    return autoCropSettings().ratio(slot);
}

AutoCropSettings AppModel::autoCropSettings() const
{
    return AutoCropSettings{m_preferenceValues.autoCropOnImport, m_preferenceValues.extraoralRatio,
                            m_preferenceValues.intraoralRatio};
}

// Changes records but no files: the photo is already in the library, so there is nothing to copy
// or delete.
Outcome AppModel::assignUnsorted(const QUuid& photoID, ABOSlot slot)
{
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    if (!m_series)
        return Outcome::refused();
    Series changed = *m_series;
    changed.assignSlot(slot, photoID);
    const Outcome saved = writeOrAlert(tr("Couldn't save."), [&] { m_store.save(changed); });
    if (saved)
        publishSeries(changed);
    return saved;
}

// The record goes first: a file is deleted only once nothing refers to it, so a failed save
// leaves the photo as it was.
Outcome AppModel::removePhoto(ABOSlot slot)
{
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    // Held by value, because its file reference is still needed after publishSeries has put
    // another series in place.
    const std::optional<PhotoRecord> photo = m_series ? m_series->photo(slot) : std::nullopt;
    if (!photo)
        return Outcome::refused();
    Series changed = *m_series;
    changed.removePhoto(slot);
    if (const Outcome saved = writeOrAlert(tr("Couldn't save."), [&] { m_store.save(changed); }); !saved)
        return saved;
    publishSeries(changed);
    return deleteUnreferencedFiles({photo->fileRef});
}

Outcome AppModel::removePhoto(const QUuid& photoID)
{
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    if (!m_series)
        return Outcome::refused();
    Series changed = *m_series;
    changed.removePhoto(photoID);
    // The ID alone does not name a file, so the file is found by comparing the series before and
    // after. This must happen before publishSeries, after which m_series would equal the changed
    // copy and show no difference.
    const QStringList removed = SeriesFiles::dropped(*m_series, changed);
    if (const Outcome saved = writeOrAlert(tr("Couldn't save."), [&] { m_store.save(changed); }); !saved)
        return saved;
    publishSeries(changed);
    return deleteUnreferencedFiles(removed);
}

// A classifier given to setClassifier wins. Otherwise one is built from the filed photos and not
// kept in m_classifier, so the next sort also learns from photos filed in the meantime.
std::shared_ptr<const SlotClassifier> AppModel::sortingClassifier()
{
    if (m_classifier)
        return m_classifier;
    QList<Series> library;
    try {
        library = m_store.allSeries();
    } catch (const std::exception&) {
        // Sorting goes on without examples.
    }
    return std::make_shared<PhotoSlotClassifier>(m_filedPhotoFeatures.examples(library, m_workers.pool()));
}

// A null pointer is ignored: a classifier once set can be exchanged here, but not taken away.
void AppModel::setClassifier(std::shared_ptr<const SlotClassifier> classifier)
{
    if (classifier)
        m_classifier = std::move(classifier);
}

void AppModel::setBackgroundThreadCount(int count)
{
    // Counts below 1 are raised, so 0 and -4 both give one thread.
    m_workers.pool().setMaxThreadCount(std::max(count, 1));
}

std::optional<QString> AppModel::storedPhotoPath(const QString& fileRef) const
{
    return LibraryLayout::photoPath(photoDirectory(), fileRef);
}

void AppModel::publishSeries(const Series& series)
{
    // Compared before setSeries replaces the series it is compared with. Progress depends on which
    // slots are filled: a new crop leaves it alone, a photo in an empty slot recomputes it.
    const bool filledChanged = !m_series || m_series->filledSlots() != series.filledSlots();
    setSeries(series);
    if (filledChanged)
        recomputeProgress(series.patientID);
}

} // namespace calipra

#include "Calipra/App/AppModel.h"

#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/PhotoIntake.h"
#include "Calipra/App/PhotoPlacement.h"
#include "Calipra/App/Prompter.h"
#include "Calipra/App/StoreCalls.h"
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
    filters.sort();
    return filters;
}

} // namespace

void AppModel::importPhoto(ABOSlot slot)
{
    if (!m_series) {
        setAlert(tr("Select or create a patient first."));
        return;
    }
    if (!m_prompter)
        return;
    m_prompter->openFile(tr("Import Photo"), imageNameFilters(), this, [this, slot](std::optional<QString> file) {
        if (file)
            importImage(*file, slot);
    });
}

void AppModel::importImage(const QString& path, ABOSlot slot)
{
    if (!m_series) {
        setAlert(tr("Select or create a patient first."));
        return;
    }
    const PhotoIntake::ImportedPhoto imported = importRecord(path, slot);
    const std::optional<PhotoRecord>& record = imported.record;
    if (!record) {
        setAlert(importFailure(QFileInfo(path).fileName(), imported.refusal));
        return;
    }
    Series changed = *m_series;
    changed.assign(*record);
    if (!tryWrite([&] { m_store.save(changed); })) {
        setAlert(tr("Couldn't save the imported photo."));
        return;
    }
    publishSeries(changed);
}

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
        setAlert(tr("Select or create a patient first."));
        return;
    }
    if (!m_prompter)
        return;
    m_prompter->openFiles(tr("Import Photos"), imageNameFilters(), this, [this](std::optional<QStringList> files) {
        if (files && !files->isEmpty())
            autoSort(*files);
    });
}

void AppModel::autoSort(const QStringList& paths)
{
    if (!m_series) {
        setAlert(tr("Select or create a patient first."));
        return;
    }
    Series changed = *m_series;
    const PlacementCounts counts = assignAndImport(paths, changed, false);
    if (!tryWrite([&] { m_store.save(changed); })) {
        setAlert(tr("Couldn't save the imported photos."));
        return;
    }
    publishSeries(changed);
    setAlert(autoSortSummary(counts));
}

QString AppModel::autoSortSummary(const PlacementCounts& counts) const
{
    QString summary =
        tr("Placed %1 %2 in their best-matching slots.")
            .arg(QString::number(counts.placed), counts.placed == 1 ? tr("photo") : tr("photos"));
    if (const int unplaced = counts.readable - counts.placed; unplaced > 0) {
        summary +=
            QLatin1Char(' ')
            + tr("%1 didn't fit (no free matching slot left). Right-click a slot → Replace, or drop one "
                 "photo on it to swap.")
                  .arg(unplaced);
    }
    if (counts.unreadable > 0)
        summary += QLatin1Char(' ') + tr("%1 couldn't be read.").arg(counts.unreadable);
    return summary;
}

PlacementCounts AppModel::assignAndImport(const QStringList& paths, Series& series, bool importSurplus)
{
    const PlacementPlan placement = PhotoPlacement::plan(paths, classifyAll(paths), series, importSurplus);
    return PhotoPlacement::file(series, placement, copyAll(placement.imports));
}

// Both run on the worker threads and on this one, which waits for them: the results are in list
// order, as if the photos had been done one by one.
QList<std::optional<SlotScores>> AppModel::classifyAll(const QStringList& paths) const
{
    const std::shared_ptr<const SlotClassifier> classifier = m_classifier;
    return QtConcurrent::blockingMapped<QList<std::optional<SlotScores>>>(
        &m_workers.pool(), paths,
        [classifier](const QString& path) { return PhotoIntake::slotScores(path, *classifier); });
}

QList<std::optional<PhotoRecord>> AppModel::copyAll(const QList<PlacementPlan::Import>& imports) const
{
    return QtConcurrent::blockingMapped<QList<std::optional<PhotoRecord>>>(
        &m_workers.pool(), imports,
        [importer = m_importer, settings = autoCropSettings()](const PlacementPlan::Import& import) {
            return PhotoIntake::importRecord(importer, import.path, import.slot, settings);
        });
}

PhotoIntake::ImportedPhoto AppModel::importRecord(const QString& path, std::optional<ABOSlot> slot) const
{
    return PhotoIntake::importPhoto(m_importer, path, slot, autoCropSettings());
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

void AppModel::assignUnsorted(const QUuid& photoID, ABOSlot slot)
{
    if (!m_series)
        return;
    Series changed = *m_series;
    changed.assignSlot(slot, photoID);
    if (!tryWrite([&] { m_store.save(changed); })) {
        setAlert(tr("Couldn't save."));
        return;
    }
    publishSeries(changed);
}

void AppModel::removePhoto(ABOSlot slot)
{
    if (!m_series)
        return;
    const std::optional<PhotoRecord> photo = m_series->photo(slot);
    if (!photo)
        return;
    if (const std::optional<QString> path = storedPhotoPath(photo->fileRef))
        QFile::remove(*path);
    Series changed = *m_series;
    changed.removePhoto(slot);
    tryWrite([&] { m_store.save(changed); });
    publishSeries(changed);
}

void AppModel::removePhoto(const QUuid& photoID)
{
    if (!m_series)
        return;
    Series changed = *m_series;
    changed.removePhoto(photoID);
    if (!tryWrite([&] { m_store.save(changed); })) {
        setAlert(tr("Couldn't save."));
        return;
    }
    publishSeries(changed);
}

void AppModel::setClassifier(std::shared_ptr<const SlotClassifier> classifier)
{
    if (classifier)
        m_classifier = std::move(classifier);
}

void AppModel::setBackgroundThreadCount(int count)
{
    m_workers.pool().setMaxThreadCount(std::max(count, 1));
}

std::optional<QString> AppModel::storedPhotoPath(const QString& fileRef) const
{
    return LibraryLayout::photoPath(photoDirectory(), fileRef);
}

void AppModel::publishSeries(const Series& series)
{
    const bool filledChanged = !m_series || m_series->filledSlots() != series.filledSlots();
    setSeries(series);
    if (filledChanged)
        recomputeProgress();
}

} // namespace calipra

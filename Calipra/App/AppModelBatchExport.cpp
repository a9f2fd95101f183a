/*
 * Exports many series in one go, as ABO record images for the selected patients or as PDF sheets
 * for all loaded ones. Both ways ask for a folder, gather the series with photos through
 * batchItems and give runBatch a step for one item and a closing action. The two closures share
 * ownership of a tally, which the steps fill and the closing message reads. The batch progress
 * doubles as the busy flag: while it is set, neither export starts.
 */
#include "Calipra/App/AppModel.h"

#include "Calipra/App/MainThreadSteps.h"
#include "Calipra/App/Prompter.h"
#include "Calipra/Export/SheetExporter.h"
#include "Calipra/Export/SlotImages.h"
#include "CalipraKit/Batch/BatchExporter.h"
#include "CalipraKit/Batch/BatchFileNamer.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include <QDir>

#include <memory>

namespace calipra {
namespace {

// What a batch has done so far; shared by its steps.
struct BatchTally {
    BatchFileNamer names;
    int written = 0;
    int failed = 0;
};

QString recordWord(int count)
{
    return count == 1 ? AppModel::tr("ABO record") : AppModel::tr("ABO records");
}

} // namespace

void AppModel::batchExportSelectedPatients()
{
    if (m_batchProgress || m_selectedPatientIDs.isEmpty() || !m_prompter)
        return;
    const std::optional<QString> folder = m_prompter->folder(tr("Export ABO Records"));
    if (!folder)
        return;
    // The items and the patient count both come from this one set, so they describe the same
    // selection even if it changes while the batch runs.
    const QSet<QUuid> selected = m_selectedPatientIDs;
    const QList<BatchExportItem> items
        = batchItems([&](const Patient& patient) { return selected.contains(patient.id); });
    if (items.isEmpty()) {
        setAlert(tr("No series with photos to export."));
        return;
    }
    const int patientCount = static_cast<int>(selected.size());
    const auto tally = std::make_shared<BatchTally>();
    runBatch(
        items,
        [this, destination = QDir(*folder), tally](const BatchExportItem& item) {
            const QString stage = item.stage.rawValue;
            // With nothing to replace in either part, code P12 and stage Initial give the base
            // P12_Initial_ABO. The namer belongs to the tally, so it sees the names of the whole
            // batch.
            const QString base = BatchExporter::fileSafe(item.patientCode) + QLatin1Char('_')
                + BatchExporter::hyphenateUnsafe(stage) + QStringLiteral("_ABO");
            const QString path = destination.filePath(tally->names.take(base, QStringLiteral("jpg")));
            // Always portrait: a folder of records reads best when they all match.
            if (exportRecord(item.series, item.patientCode + QStringLiteral(" · ") + stage, QSizeF(2480, 3508), path))
                ++tally->written;
        },
        [this, tally, patientCount] {
            setAlert(
                tr("Exported %1 %2 from %3 %4.")
                    .arg(QString::number(tally->written), recordWord(tally->written),
                        QString::number(patientCount), patientCount == 1 ? tr("patient") : tr("patients")));
        });
}

void AppModel::batchExportAll()
{
    if (m_batchProgress || !m_prompter)
        return;
    const std::optional<QString> folder = m_prompter->folder(tr("Export All Series"));
    if (!folder)
        return;
    const QList<BatchExportItem> items = batchItems([](const Patient&) { return true; });
    if (items.isEmpty()) {
        setAlert(tr("No series with photos to export."));
        return;
    }
    const auto tally = std::make_shared<BatchTally>();
    runBatch(
        items,
        [this, destination = QDir(*folder), tally](const BatchExportItem& item) {
            const QString& stage = item.stage.rawValue;
            const QList<ABOSlot>& slots = ABOSlots::allCases();
            // Without a drawn box the photos are not limited to the size of their cells, as in the
            // PDF of a single sheet.
            const QByteArray pdf = SheetExporter::pdfData(
                stage, SlotImages::start(slots, exportImageLoader(item.series, std::nullopt)).pairs(slots));
            const QString path = destination.filePath(
                tally->names.take(BatchExporter::baseName(item.patientCode, stage), QStringLiteral("pdf")));
            // A sheet that could not be built is a failure too, never an empty file.
            if (!pdf.isEmpty() && ImageCodec::writeFileAtomically(path, pdf))
                ++tally->written;
            else
                ++tally->failed;
        },
        [this, tally] {
            const QString exported
                = tr("Exported %1 %2").arg(QString::number(tally->written), recordWord(tally->written));
            // With 4 written and 1 failed the message reads "Exported 4 ABO records; 1 couldn't be
            // written."
            setAlert(tally->failed == 0 ? exported + QLatin1Char('.')
                                        : exported + tr("; %1 couldn't be written.").arg(tally->failed));
        });
}

// Keeps the order of the patients and, within each, that of their series. Series without a photo
// are left out, so a patient with three series, one of them empty, gives two items.
QList<BatchExportItem> AppModel::batchItems(const std::function<bool(const Patient&)>& include) const
{
    QList<BatchExportItem> items;
    for (const Patient& patient : m_patients) {
        if (!include(patient))
            continue;
        for (const Series& series : seriesOf(patient.id)) {
            if (series.filledCount() >= 1)
                items.append(BatchExportItem { patient.code, series.stage, series });
        }
    }
    return items;
}

void AppModel::runBatch(const QList<BatchExportItem>& items, std::function<void(const BatchExportItem&)> step,
    std::function<void()> finish)
{
    const int total = static_cast<int>(items.size());
    // Set before the first step, so the batch counts as running from the start.
    setBatchProgress(WorkProgress { 0, total });
    // The closures hold the list and the callbacks themselves, since the caller's own may be gone
    // before the last step has run.
    MainThreadSteps::run(
        this, total,
        [this, items, total, step = std::move(step)](int index) {
            step(items[index]);
            // Counted once the step is done: with 3 items, the first moves the progress from 0 of
            // 3 to 1 of 3.
            setBatchProgress(WorkProgress { index + 1, total });
        },
        [this, finish = std::move(finish)] {
            // Cleared before the closing action, so the model is no longer busy when that action
            // shows its message.
            setBatchProgress(std::nullopt);
            finish();
        });
}

void AppModel::setBatchProgress(const std::optional<WorkProgress>& progress)
{
    // An equal value emits nothing, so listeners hear of real changes only.
    if (m_batchProgress == progress)
        return;
    m_batchProgress = progress;
    Q_EMIT batchProgressChanged();
}

} // namespace calipra

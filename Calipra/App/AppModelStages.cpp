/*
 * Lists, switches, adds, renames and deletes the stages of the selected patient, where a stored
 * stage is a series carrying that label. The changing methods first make sure a patient is
 * selected and refuseChange() has no objection, then write to the store. Renaming and deleting
 * edit the list of series they already read and pass it to showStage, while adding goes through
 * setStage, which reloads.
 */
#include "Calipra/App/AppModel.h"

#include "Calipra/App/SeriesFiles.h"

#include <algorithm>

namespace calipra {

QList<SeriesStage> AppModel::availableStages() const
{
    return offeredStages(m_selectedPatientID ? seriesOf(*m_selectedPatientID) : QList<Series>());
}

// The defaults are offered even when nothing is stored under them. A stored label joins them only
// when it is not in the list yet, so two series with the same stage give one entry.
QList<SeriesStage> AppModel::offeredStages(const QList<Series>& stored)
{
    QList<SeriesStage> stages = SeriesStage::defaults();
    for (const Series& series : stored) {
        if (!stages.contains(series.stage))
            stages.append(series.stage);
    }
    return sortedStages(stages);
}

void AppModel::setStage(const SeriesStage& stage)
{
    if (stage == m_stage)
        return;
    m_stage = stage;
    // The reload comes after m_stage is set and before the signal, so that slots of stageChanged
    // find the model already reloaded.
    reloadSeries();
    Q_EMIT stageChanged();
}

// The list is published even when the stage stays the same, because its series may have changed;
// only the stage signal depends on a difference.
void AppModel::showStage(const SeriesStage& stage, const QList<Series>& stored)
{
    const bool changed = stage != m_stage;
    m_stage = stage;
    publishStoredSeries(stored);
    if (changed)
        Q_EMIT stageChanged();
}

Outcome AppModel::addStage()
{
    if (!m_selectedPatientID)
        return report(Outcome::refused(tr("Select or create a patient first.")));
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    const SeriesStage stage = nextStageLabel(availableStages());
    // The series is created before the switch, so that it already exists when setStage reloads.
    createEmptySeries(*m_selectedPatientID, stage);
    setStage(stage);
    return Outcome::done();
}

Outcome AppModel::renameStage(const QString& stage, const QString& newName)
{
    if (!m_selectedPatientID)
        return Outcome::refused();
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    // Trimming comes before the checks, so a name of spaces alone is refused as empty and " A "
    // clashes with a stored "A".
    const SeriesStage renamed{newName.trimmed()};
    if (renamed.rawValue.isEmpty())
        return report(Outcome::refused(tr("Stage name can't be empty.")));
    QList<Series> stored = seriesOf(*m_selectedPatientID);
    const auto hasStage
        = [&](const SeriesStage& label) { return [label](const Series& series) { return series.stage == label; }; };
    // A stage given its own name again is let through; without the first test it would clash with
    // itself.
    if (renamed.rawValue != stage && std::any_of(stored.cbegin(), stored.cend(), hasStage(renamed)))
        return report(Outcome::refused(tr("A stage with that name already exists.")));
    const auto old = std::find_if(stored.begin(), stored.end(), hasStage(SeriesStage{stage}));
    if (old != stored.end()) {
        // The change is made on a copy and enters the list only after the save, so a failed write
        // leaves the list matching the store.
        Series moved = *old;
        moved.stage = renamed;
        if (const Outcome saved = writeOrAlert(tr("Couldn't rename the stage."), [&] { m_store.save(moved); }); !saved)
            return saved;
        *old = moved;
    } else {
        // An offered stage may have no series yet. There is then nothing to relabel, and an empty
        // series is created under the new name.
        stored.append(createEmptySeries(*m_selectedPatientID, renamed));
    }
    // What was saved is what the store now holds: no need to read it back.
    showStage(renamed, stored);
    return Outcome::done();
}

Outcome AppModel::deleteStage(const QString& stage)
{
    if (!m_selectedPatientID)
        return Outcome::refused();
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    const SeriesStage deleted{stage};
    QList<Series> stored = seriesOf(*m_selectedPatientID);
    const auto found
        = std::find_if(stored.cbegin(), stored.cend(), [&](const Series& series) { return series.stage == deleted; });
    // The files go only once the series is gone, so that a failure loses no photo.
    Outcome outcome = Outcome::done();
    if (found != stored.cend()) {
        if (const Outcome removed
            = writeOrAlert(tr("Couldn't delete the stage."), [&] { m_store.deleteSeries(found->id); });
            !removed)
            return removed;
        // The file references are read before the erase, which invalidates the iterator.
        const QStringList fileRefs = SeriesFiles::fileRefs(*found);
        stored.erase(found);
        outcome = deleteUnreferencedFiles(fileRefs);
    }
    const QList<SeriesStage> remaining = offeredStages(stored);
    // A deleted default stage is still offered, so it has to be skipped here; otherwise the view
    // could stay on the stage just deleted. When no other stage is left, t0 is shown.
    const auto next = std::find_if(remaining.cbegin(), remaining.cend(),
                                   [&](const SeriesStage& candidate) { return candidate != deleted; });
    showStage(next != remaining.cend() ? *next : SeriesStage::t0(), stored);
    recomputeProgress(*m_selectedPatientID, stored);
    return outcome;
}

} // namespace calipra

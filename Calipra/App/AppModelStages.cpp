#include "Calipra/App/AppModel.h"

#include "Calipra/App/SeriesFiles.h"

#include <algorithm>

namespace calipra {

QList<SeriesStage> AppModel::availableStages() const
{
    QList<SeriesStage> stages = SeriesStage::defaults();
    if (m_selectedPatientID) {
        for (const Series& series : seriesOf(*m_selectedPatientID)) {
            if (!stages.contains(series.stage))
                stages.append(series.stage);
        }
    }
    return sortedStages(stages);
}

Outcome AppModel::addStage()
{
    if (!m_selectedPatientID)
        return report(Outcome::refused(tr("Select or create a patient first.")));
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    const SeriesStage stage = nextStageLabel(availableStages());
    createEmptySeries(*m_selectedPatientID, stage);
    setStage(stage);
    reloadSeries();
    return Outcome::done();
}

Outcome AppModel::renameStage(const QString& stage, const QString& newName)
{
    if (!m_selectedPatientID)
        return Outcome::refused();
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    const SeriesStage renamed{newName.trimmed()};
    if (renamed.rawValue.isEmpty())
        return report(Outcome::refused(tr("Stage name can't be empty.")));
    const QList<Series> stored = seriesOf(*m_selectedPatientID);
    const auto hasStage
        = [&](const SeriesStage& label) { return [label](const Series& series) { return series.stage == label; }; };
    if (renamed.rawValue != stage && std::any_of(stored.cbegin(), stored.cend(), hasStage(renamed)))
        return report(Outcome::refused(tr("A stage with that name already exists.")));
    const auto old = std::find_if(stored.cbegin(), stored.cend(), hasStage(SeriesStage{stage}));
    if (old != stored.cend()) {
        Series moved = *old;
        moved.stage = renamed;
        if (const Outcome saved = writeOrAlert(tr("Couldn't rename the stage."), [&] { m_store.save(moved); }); !saved)
            return saved;
    } else {
        createEmptySeries(*m_selectedPatientID, renamed);
    }
    setStage(renamed);
    reloadPatients();
    return Outcome::done();
}

Outcome AppModel::deleteStage(const QString& stage)
{
    if (!m_selectedPatientID)
        return Outcome::refused();
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    const SeriesStage deleted{stage};
    const QList<Series> stored = seriesOf(*m_selectedPatientID);
    const auto found
        = std::find_if(stored.cbegin(), stored.cend(), [&](const Series& series) { return series.stage == deleted; });
    // The files go only once the series is gone, so that a failure loses no photo.
    Outcome outcome = Outcome::done();
    if (found != stored.cend()) {
        if (const Outcome removed
            = writeOrAlert(tr("Couldn't delete the stage."), [&] { m_store.deleteSeries(found->id); });
            !removed)
            return removed;
        outcome = deleteUnreferencedFiles(SeriesFiles::fileRefs(*found));
    }
    const QList<SeriesStage> remaining = availableStages();
    const auto next = std::find_if(remaining.cbegin(), remaining.cend(),
                                   [&](const SeriesStage& candidate) { return candidate != deleted; });
    setStage(next != remaining.cend() ? *next : SeriesStage::t0());
    reloadPatients();
    return outcome;
}

} // namespace calipra

/*
 * Lists, adds, renames and deletes the treatment stages of the selected patient. A stage is no
 * record of its own but the label on a series, so an edit creates, saves or deletes a series and
 * then tells the session which stage to show. The edits share one order: a patient must be
 * selected, the session must allow a change, and only then is the store written, so a refusal or a
 * failed save leaves the view where it was. The controller holds no stage itself; it reads the
 * session's and passes on its signals.
 */
#include "Calipra/App/stages/StagesController.h"

#include "Calipra/App/QmlValues.h"
#include "Calipra/App/patients/PatientsController.h"
#include "Calipra/App/session/LibrarySession.h"

#include <algorithm>

namespace calipra {

StagesController::StagesController(LibrarySession& session, PatientsController& patients, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_patients(patients)
{
    connect(&m_session, &LibrarySession::stageChanged, this, &StagesController::stageChanged);
    connect(&m_session, &LibrarySession::displayStagesChanged, this, &StagesController::displayStagesChanged);
}

QList<SeriesStage> StagesController::availableStages() const
{
    const std::optional<QUuid>& patientID = m_session.selectedPatientID();
    return LibrarySession::offeredStages(patientID ? m_session.seriesOf(*patientID) : QList<Series>());
}

QList<Series> StagesController::allSeries() const
{
    const std::optional<QUuid>& patientID = m_session.selectedPatientID();
    if (!patientID)
        return {};
    QList<Series> all = m_session.seriesOf(*patientID);
    // Labels compare as plain strings, so "T10" comes before "T2"; series with the same label keep
    // the order the session gave them.
    std::stable_sort(all.begin(), all.end(),
                     [](const Series& a, const Series& b) { return a.stage.rawValue < b.stage.rawValue; });
    return all;
}

Outcome StagesController::addStage()
{
    const std::optional<QUuid> patientID = m_session.selectedPatientID();
    if (!patientID)
        return m_session.report(Outcome::refused(tr("Select or create a patient first.")));
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    // The new label is derived from all offered stages, defaults included, not only from those
    // that have a series.
    const SeriesStage stage = nextStageLabel(availableStages());
    m_session.createEmptySeries(*patientID, stage);
    m_session.setStage(stage);
    return Outcome::done();
}

Outcome StagesController::renameStage(const QString& stage, const QString& newName)
{
    const std::optional<QUuid> patientID = m_session.selectedPatientID();
    if (!patientID)
        return Outcome::refused();
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    // Trimmed before any check, so a name of spaces alone counts as empty and " T1 " collides with
    // "T1".
    const SeriesStage renamed{newName.trimmed()};
    if (renamed.rawValue.isEmpty())
        return m_session.report(Outcome::refused(tr("Stage name can't be empty.")));
    QList<Series> stored = m_session.seriesOf(*patientID);
    // Builds a predicate for one label; the inner lambda holds its own copy, so the predicate does
    // not depend on how long the argument lives.
    const auto hasStage
        = [&](const SeriesStage& label) { return [label](const Series& series) { return series.stage == label; }; };
    // Saving a stage under its own name is no clash. Only stages that have a series are compared,
    // so a default stage still without one can be taken as the new name.
    if (renamed.rawValue != stage && std::any_of(stored.cbegin(), stored.cend(), hasStage(renamed)))
        return m_session.report(Outcome::refused(tr("A stage with that name already exists.")));
    const auto old = std::find_if(stored.begin(), stored.end(), hasStage(SeriesStage{stage}));
    if (old != stored.end()) {
        if (const std::optional<Outcome> refusal = m_session.refuseSeriesChange(*old))
            return *refusal;
        // The change is made on a copy, so the list entry keeps its old label unless the save
        // succeeds.
        Series moved = *old;
        moved.stage = renamed;
        if (const Outcome saved
            = m_session.writeOrAlert(tr("Couldn't rename the stage."), [&] { m_session.store().save(moved); });
            !saved)
            return saved;
        *old = moved;
    } else {
        // No series carries the old label, as with a default stage that is offered but still
        // empty: there is nothing to relabel, so an empty series is created under the new name.
        stored.append(m_session.createEmptySeries(*patientID, renamed));
    }
    // What was saved is what the store now holds: no need to read it back.
    m_session.showStage(renamed, stored);
    return Outcome::done();
}

Outcome StagesController::deleteStage(const QString& stage)
{
    const std::optional<QUuid> patientID = m_session.selectedPatientID();
    if (!patientID)
        return Outcome::refused();
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    const SeriesStage deleted{stage};
    QList<Series> stored = m_session.seriesOf(*patientID);
    // Taken while the stage is still in the list, because its place decides which neighbour is
    // shown afterwards.
    const qsizetype position = LibrarySession::offeredStages(stored).indexOf(deleted);
    const auto found
        = std::find_if(stored.cbegin(), stored.cend(), [&](const Series& series) { return series.stage == deleted; });
    // The files go only once the series is gone, so that a failure loses no photo; the store
    // notes them as the series goes, so that a deletion cut short is finished later.
    Outcome outcome = Outcome::done();
    if (found != stored.cend()) {
        // Its photo files are known only from the list: deleted without it, they would stay behind.
        if (const std::optional<Outcome> refusal = m_session.refuseSeriesChange(*found))
            return *refusal;
        if (const Outcome removed = m_session.writeOrAlert(tr("Couldn't delete the stage."),
                                                           [&] { m_session.store().deleteSeries(found->id); });
            !removed)
            return removed;
        stored.erase(found);
        // The series is already gone here, so a failure to finish is only returned at the end; the
        // view and the progress below are updated either way.
        outcome = m_session.finishDeletions();
    }
    // A default stage stays offered when its series goes; it is not the neighbour to show.
    QList<SeriesStage> remaining = LibrarySession::offeredStages(stored);
    remaining.removeAll(deleted);
    // With A, B, C offered, deleting B (position 1) gives index 0, which is A; deleting A
    // (position 0) gives -1, raised to 0, which is now B.
    const qsizetype neighbour = std::clamp<qsizetype>(position - 1, 0, remaining.size() - 1);
    m_session.showStage(remaining.isEmpty() ? SeriesStage::t0() : remaining.at(neighbour), stored);
    m_patients.recomputeProgress(*patientID, stored);
    return outcome;
}

int StagesController::photoCount(const QString& stage) const
{
    const std::optional<QUuid>& patientID = m_session.selectedPatientID();
    if (!patientID)
        return 0;
    // A stage that is offered without a series counts 0, the same as when no patient is selected.
    const QList<Series> stored = m_session.seriesOf(*patientID);
    const auto found = std::find_if(stored.cbegin(), stored.cend(),
                                    [&](const Series& series) { return series.stage == SeriesStage{stage}; });
    return found != stored.cend() ? int(found->photos.size()) : 0;
}

QString StagesController::qmlStage() const
{
    return m_session.stage().rawValue;
}

void StagesController::qmlSetStage(const QString& stage)
{
    m_session.setStage(SeriesStage{stage});
}

QStringList StagesController::qmlDisplayStages() const
{
    return QmlValues::stageLabels(m_session.displayStages());
}

} // namespace calipra

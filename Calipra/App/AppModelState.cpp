/*
 * Replaces the model's state members and emits their change signals, mostly by way of
 * replaceValue. The member is written before the first signal, so slots read the new state. Where
 * another value depends on the member, as the selected patient does on the patient list, the
 * setter emits that value's signal as well.
 */
#include "Calipra/App/AppModel.h"

// The state changes: each takes the new value and notifies the views only when it differs.

namespace calipra {
namespace {

// False when the value equals the current one, so that nothing needs notifying.
template <typename Value> bool replaceValue(Value& field, const Value& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void AppModel::setPatients(const QList<Patient>& patients)
{
    if (!replaceValue(m_patients, patients))
        return;
    Q_EMIT patientsChanged();
    // A new list can hold an edited record under the same id, so the selected patient is announced
    // although the selection did not move.
    Q_EMIT selectedPatientChanged();
}

void AppModel::setSelectedPatientID(const std::optional<QUuid>& id)
{
    if (!replaceValue(m_selectedPatientID, id))
        return;
    Q_EMIT selectedPatientIDChanged();
    Q_EMIT selectedPatientChanged();
}

void AppModel::setSelectedPatientIDs(const QSet<QUuid>& ids)
{
    if (replaceValue(m_selectedPatientIDs, ids))
        Q_EMIT selectedPatientIDsChanged();
}

void AppModel::setSeries(const std::optional<Series>& series)
{
    if (replaceValue(m_series, series))
        Q_EMIT seriesChanged();
}

void AppModel::setAlert(const QString& alert)
{
    if (replaceValue(m_alert, alert))
        Q_EMIT alertChanged();
}

void AppModel::setSelectionMode(bool selectionMode)
{
    if (replaceValue(m_selectionMode, selectionMode))
        Q_EMIT selectionModeChanged();
}

void AppModel::setPatientProgress(const QHash<QUuid, PatientProgress>& progress)
{
    if (replaceValue(m_patientProgress, progress))
        Q_EMIT patientProgressChanged();
}

void AppModel::setPatientProgress(const QUuid& patientID, const PatientProgress& progress)
{
    // Only this patient's entry is compared, and a patient without an entry counts as changed. The
    // signal carries the id, so a view can update one row instead of all of them.
    const auto known = m_patientProgress.constFind(patientID);
    if (known != m_patientProgress.cend() && *known == progress)
        return;
    m_patientProgress.insert(patientID, progress);
    Q_EMIT onePatientProgressChanged(patientID);
}

void AppModel::setTrashedPatients(const QList<Patient>& patients)
{
    // The old count has to be read before the replacement. Going from 3 patients to 2 emits both
    // signals; exchanging one of 3 for another emits only trashedPatientsChanged.
    const qsizetype oldCount = m_trashedPatients.size();
    if (!replaceValue(m_trashedPatients, patients))
        return;
    Q_EMIT trashedPatientsChanged();
    if (m_trashedPatients.size() != oldCount)
        Q_EMIT trashedCountChanged();
}

void AppModel::setDisplayStages(const QList<SeriesStage>& stages)
{
    if (replaceValue(m_displayStages, stages))
        Q_EMIT displayStagesChanged();
}

void AppModel::setClinics(const QList<Clinic>& clinics)
{
    if (!replaceValue(m_clinics, clinics))
        return;
    Q_EMIT clinicsChanged();
    Q_EMIT activeClinicChanged();
}

void AppModel::setActiveClinicID(const std::optional<QUuid>& id)
{
    if (!replaceValue(m_activeClinicID, id))
        return;
    // The id, the clinic's record and its logo have separate signals, and a new id affects all
    // three.
    Q_EMIT activeClinicIDChanged();
    Q_EMIT activeClinicChanged();
    Q_EMIT clinicLogoChanged();
}

} // namespace calipra

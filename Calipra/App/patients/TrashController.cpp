/*
 * Keeps a list of the active clinic's trashed patients and restores them or deletes them for good
 * through the session's store. The list is read again on the patients controller's reloaded
 * signal, so a restore or deletion writes to the store, then reloads the patients, and that brings
 * this list up to date in turn. Every change first asks the session whether it must be refused.
 */
#include "Calipra/App/patients/TrashController.h"

#include "Calipra/App/patients/PatientsController.h"
#include "Calipra/App/session/LibrarySession.h"

namespace calipra {

TrashController::TrashController(LibrarySession& session, PatientsController& patients, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_patients(patients)
{
    connect(&m_patients, &PatientsController::reloaded, this, &TrashController::reload);
}

void TrashController::reload()
{
    QList<Patient> trashed = m_session.readOrReport([&] { return m_session.store().trashedPatients(); });
    trashed.removeIf([&](const Patient& patient) { return !m_session.belongsToActiveClinic(patient); });
    if (trashed == m_trashed)
        return;
    const qsizetype oldCount = m_trashed.size();
    m_trashed = trashed;
    Q_EMIT trashedPatientsChanged();
    // One patient swapped for another changes the list but not its size, so only the list's own
    // signal goes out.
    if (m_trashed.size() != oldCount)
        Q_EMIT countChanged();
}

int TrashController::photoCount(const QUuid& id) const
{
    qsizetype photos = 0;
    for (const Series& series : m_session.seriesOf(id))
        photos += series.photos.size();
    return static_cast<int>(photos);
}

Outcome TrashController::restorePatient(const QUuid& id)
{
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    const Outcome restored
        = m_session.writeOrAlert(tr("Couldn't restore the patient."), [&] { m_session.store().restorePatient(id); });
    if (restored)
        m_patients.reload();
    return restored;
}

Outcome TrashController::permanentlyDelete(const QUuid& id)
{
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    // The files go only once the records are gone, so that a failure loses no photo; the store
    // notes them as the records go, so that a deletion cut short is finished later.
    const Outcome deleted
        = m_session.writeOrAlert(tr("Couldn't delete the patient."), [&] { m_session.store().deletePatient(id); });
    if (!deleted)
        return deleted;
    const Outcome filesDeleted = m_session.finishDeletions();
    // Reloaded even when some files could not be deleted, because the records are gone from the
    // store by now.
    m_patients.reload();
    return filesDeleted;
}

Outcome TrashController::emptyTrash()
{
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    // A copy: each deletion reloads the trash.
    const QList<Patient> trashed = m_trashed;
    Outcome outcome = Outcome::done();
    // A failure does not stop the loop: the other patients are still deleted, and the caller gets
    // the first failure.
    for (const Patient& patient : trashed)
        outcome.keepFirstFailure(permanentlyDelete(patient.id));
    return outcome;
}

} // namespace calipra

/*
 * Restores patients from the trash or deletes them for good, one at a time or all together. Each
 * change asks refuseChange() first, and the patient lists are reloaded once the store has accepted
 * it.
 */
#include "Calipra/App/AppModel.h"

#include "Calipra/App/SeriesFiles.h"

namespace calipra {

Outcome AppModel::restorePatient(const QUuid& id)
{
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    const Outcome restored = writeOrAlert(tr("Couldn't restore the patient."), [&] { m_store.restorePatient(id); });
    if (restored)
        reloadPatients();
    return restored;
}

Outcome AppModel::permanentlyDelete(const QUuid& id)
{
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    QList<Series> series;
    // The files go only once the records are gone, so that a failure loses no photo.
    const Outcome deleted = writeOrAlert(tr("Couldn't delete the patient."), [&] {
        // The series are read before the deletion because their file references are needed after
        // the records are gone.
        series = m_store.series(id);
        m_store.deletePatient(id);
    });
    if (!deleted)
        return deleted;
    QStringList files;
    for (const Series& one : series)
        files += SeriesFiles::fileRefs(one);
    const Outcome filesDeleted = deleteUnreferencedFiles(files);
    // The reload happens even when some files could not be deleted, since the records are gone
    // either way.
    reloadPatients();
    return filesDeleted;
}

Outcome AppModel::emptyTrash()
{
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    // A copy: each deletion reloads the trash.
    const QList<Patient> trashed = m_trashedPatients;
    Outcome outcome = Outcome::done();
    // A failed deletion does not stop the others; the first failure is what the caller gets.
    for (const Patient& patient : trashed)
        outcome.keepFirstFailure(permanentlyDelete(patient.id));
    return outcome;
}

} // namespace calipra

#include "Calipra/App/AppModel.h"

#include "Calipra/App/SeriesFiles.h"

namespace calipra {

void AppModel::restorePatient(const QUuid& id)
{
    if (refuseChange() || !writeOrAlert(tr("Couldn't restore the patient."), [&] { m_store.restorePatient(id); }))
        return;
    reloadPatients();
}

void AppModel::permanentlyDelete(const QUuid& id)
{
    if (refuseChange())
        return;
    QList<Series> series;
    // The files go only once the records are gone, so that a failure loses no photo.
    if (!writeOrAlert(tr("Couldn't delete the patient."), [&] {
            series = m_store.series(id);
            m_store.deletePatient(id);
        }))
        return;
    QStringList files;
    for (const Series& one : series)
        files += SeriesFiles::fileRefs(one);
    deleteUnreferencedFiles(files);
    reloadPatients();
}

void AppModel::emptyTrash()
{
    if (refuseChange())
        return;
    // A copy: each deletion reloads the trash.
    const QList<Patient> trashed = m_trashedPatients;
    for (const Patient& patient : trashed)
        permanentlyDelete(patient.id);
}

} // namespace calipra

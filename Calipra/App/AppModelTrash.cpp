#include "Calipra/App/AppModel.h"

#include "Calipra/App/StoreCalls.h"

namespace calipra {

void AppModel::restorePatient(const QUuid& id)
{
    tryWrite([&] { m_store.restorePatient(id); });
    reloadPatients();
}

void AppModel::permanentlyDelete(const QUuid& id)
{
    for (const Series& series : seriesOf(id))
        deletePhotoFiles(series);
    tryWrite([&] { m_store.deletePatient(id); });
    reloadPatients();
}

void AppModel::emptyTrash()
{
    // A copy: each deletion reloads the trash.
    const QList<Patient> trashed = m_trashedPatients;
    for (const Patient& patient : trashed)
        permanentlyDelete(patient.id);
}

} // namespace calipra

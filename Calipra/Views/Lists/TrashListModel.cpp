/*
 * Lists the model's trashed patients, each with an ID and a title. Setting a model and every later
 * trashedPatientsChanged lead to refresh, which hands the new list to replaceRows together with
 * the key that tells rows apart.
 */
#include "Calipra/Views/Lists/TrashListModel.h"

#include "Calipra/Views/ModelSwitch.h"
#include "CalipraKit/Records/Uuid.h"

namespace calipra {

TrashListModel::TrashListModel(QObject* parent)
    : KeyedListModel(parent)
{
}

void TrashListModel::setModel(AppModel* model)
{
    if (!switchModel(m_model, model, *this))
        return;
    if (m_model)
        connect(m_model, &AppModel::trashedPatientsChanged, this, &TrashListModel::refresh);
    Q_EMIT modelChanged();
    refresh();
}

void TrashListModel::refresh()
{
    // The patient's id is the key, so a row that stays can differ in its title but not in its ID,
    // and TitleRole is the one role named.
    replaceRows(m_rows, m_model ? m_model->trashedPatients() : QList<Patient>(),
                [](const Patient& patient) { return patient.id; }, {TitleRole});
}

int TrashListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant TrashListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Patient& patient = m_rows.at(index.row());
    switch (role) {
    case PatientIDRole:
        return uuidText(patient.id);
    case TitleRole:
        return patient.displayName.value_or(patient.code);
    default:
        return {};
    }
}

QHash<int, QByteArray> TrashListModel::roleNames() const
{
    return {{PatientIDRole, "patientID"}, {TitleRole, "title"}};
}

} // namespace calipra

/*
 * Shows the trash controller's patients as rows keyed by id. Each trashedPatientsChanged fetches
 * the whole list again, and replaceRows works out which rows to remove, insert or signal.
 */
#include "Calipra/Views/lists/TrashListModel.h"

#include "CalipraKit/Records/Uuid.h"

namespace calipra {

TrashListModel::TrashListModel(QObject* parent)
    : AppModelListModel(parent)
{
}

void TrashListModel::connectModel(AppModel& model)
{
    connect(&model.trash(), &TrashController::trashedPatientsChanged, this, &TrashListModel::refresh);
}

void TrashListModel::refresh()
{
    // Only TitleRole is named as changed, because a row kept in place has the same id. Without a
    // model the empty list removes all rows.
    replaceRows(m_rows, m_model ? m_model->trash().trashedPatients() : QList<Patient>(),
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
        // A patient without a display name is listed by code.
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

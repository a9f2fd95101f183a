/*
 * Lists the trashed patients with their photo counts. When the trash controller reports a change,
 * refresh() builds a new list and lets replaceRows() bring m_rows into line with it. data() reads
 * only m_rows, so what views see changes only together with the model's signals.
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
    QList<Row> rows;
    // Without a model the new list stays empty, which removes the rows.
    if (m_model) {
        for (const Patient& patient : m_model->trash().trashedPatients())
            rows.append(Row{patient, m_model->trash().photoCount(patient.id)});
    }
    // Rows are matched by patient id, so a patient whose name or count changed keeps its row and
    // signals just these two roles.
    replaceRows(m_rows, rows, [](const Row& row) { return row.patient.id; }, {TitleRole, PhotoCountRole});
}

int TrashListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant TrashListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case PatientIDRole:
        return uuidText(row.patient.id);
    case TitleRole:
        // The code stands in when no display name is set.
        return row.patient.displayName.value_or(row.patient.code);
    case PhotoCountRole:
        return row.photoCount;
    default:
        return {};
    }
}

QHash<int, QByteArray> TrashListModel::roleNames() const
{
    return {{PatientIDRole, "patientID"}, {TitleRole, "title"}, {PhotoCountRole, "photoCount"}};
}

} // namespace calipra

/*
 * Mirrors the clinics and the active clinic's mark as two separate updates, each driven by its own
 * signal. The list goes through replaceRows, while m_shownActive remembers which clinic the rows
 * mark, so that a switch touches at most two of them. Both updates fall back to nothing when no
 * model is set.
 */
#include "Calipra/Views/lists/ClinicListModel.h"

#include "CalipraKit/Records/Uuid.h"

namespace calipra {

ClinicListModel::ClinicListModel(QObject* parent)
    : AppModelListModel(parent)
{
}

void ClinicListModel::connectModel(AppModel& model)
{
    connect(&model.clinics(), &ClinicsController::clinicsChanged, this, &ClinicListModel::refreshClinics);
    connect(&model.session(), &LibrarySession::activeClinicIDChanged, this, &ClinicListModel::refreshActive);
}

void ClinicListModel::refresh()
{
    // The rows come first, so that the search for the active clinic's row runs on the new list.
    refreshClinics();
    refreshActive();
}

void ClinicListModel::refreshClinics()
{
    replaceRows(m_rows, m_model ? m_model->clinics().clinics() : QList<Clinic>(),
                [](const Clinic& clinic) { return clinic.id; }, {ClinicIDRole, NameRole});
}

void ClinicListModel::refreshActive()
{
    const std::optional<QUuid> active = m_model ? m_model->session().activeClinicID() : std::nullopt;
    if (active == m_shownActive)
        return;
    // data compares against m_shownActive, so it must hold the new value before either signal
    // makes a view read again. Going from clinic A to clinic B signals A's row, now unmarked, and
    // then B's.
    const std::optional<QUuid> previous = m_shownActive;
    m_shownActive = active;
    emitActiveChanged(previous);
    emitActiveChanged(active);
}

void ClinicListModel::emitActiveChanged(const std::optional<QUuid>& clinicID)
{
    // An empty clinicID equals no row's id, and a clinic may have left the list already; in both
    // cases nothing is signalled.
    const auto found
        = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const Clinic& clinic) { return clinic.id == clinicID; });
    if (found == m_rows.cend())
        return;
    const QModelIndex changed = index(static_cast<int>(found - m_rows.cbegin()));
    Q_EMIT dataChanged(changed, changed, {ActiveRole});
}

int ClinicListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ClinicListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Clinic& clinic = m_rows.at(index.row());
    switch (role) {
    case ClinicIDRole:
        return uuidText(clinic.id);
    case NameRole:
        return clinic.name;
    case ActiveRole:
        return m_shownActive == clinic.id;
    default:
        return {};
    }
}

QHash<int, QByteArray> ClinicListModel::roleNames() const
{
    return {{ClinicIDRole, "clinicID"}, {NameRole, "name"}, {ActiveRole, "active"}};
}

} // namespace calipra

/*
 * Presents the sidebar's patients as one flat list of rows, each carrying its group. Rows are
 * rebuilt from the listing's sections when the listing, its model or the collapsed groups change,
 * while selection and progress are read live from the model and only announced through
 * dataChanged. m_rowOf maps a patient to its row and must match m_rows whenever a signal goes out.
 * m_shownCurrent and m_shownMulti remember the selection last announced, so a change touches only
 * the rows it affects.
 */
#include "Calipra/Views/sidebar/PatientListModel.h"

#include "Calipra/Views/sidebar/PatientListing.h"
#include "CalipraKit/Records/Uuid.h"

#include <algorithm>

namespace calipra {
namespace {

// The patient drawn as the current one: the selected patient while nothing is multi-selected.
std::optional<QUuid> currentOf(const AppModel& model)
{
    // During a multi-selection no row is current, even though the session may still have a
    // selected patient.
    return model.patients().selectedPatientIDs().isEmpty() ? model.session().selectedPatientID() : std::nullopt;
}

} // namespace

PatientListModel::PatientListModel(QObject* parent)
    : KeyedListModel(parent)
{
}

void PatientListModel::setListing(SidebarListing* listing)
{
    if (listing == m_listing)
        return;
    // Without this the previous listing would go on triggering rebuilds here.
    if (m_listing)
        disconnect(m_listing, nullptr, this, nullptr);
    m_listing = listing;
    if (m_listing) {
        connect(m_listing, &SidebarListing::listingChanged, this, &PatientListModel::rebuild);
        connect(m_listing, &SidebarListing::modelChanged, this, &PatientListModel::followModel);
    }
    Q_EMIT listingChanged();
    // Ends in a rebuild, so the rows come from the new listing even when both listings share one
    // model.
    followModel();
}

void PatientListModel::setCollapsedGroups(const QStringList& groups)
{
    if (groups == m_collapsedGroups)
        return;
    m_collapsedGroups = groups;
    Q_EMIT collapsedGroupsChanged();
    rebuild();
}

AppModel* PatientListModel::model() const
{
    return m_listing ? m_listing->model() : nullptr;
}

void PatientListModel::followModel()
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model();
    if (m_model) {
        connect(&m_model->patients(), &PatientsController::selectedPatientIDChanged, this,
                &PatientListModel::refreshSelection);
        connect(&m_model->patients(), &PatientsController::selectedPatientIDsChanged, this,
                &PatientListModel::refreshSelection);
        connect(&m_model->patients(), &PatientsController::patientProgressChanged, this,
                &PatientListModel::refreshAllProgress);
        connect(&m_model->patients(), &PatientsController::onePatientProgressChanged, this,
                &PatientListModel::refreshProgress);
        // Sets the baseline for refreshSelection; the rebuild below presents the rows with this
        // selection already in force.
        m_shownCurrent = currentOf(*m_model);
        m_shownMulti = m_model->patients().selectedPatientIDs();
    }
    rebuild();
}

void PatientListModel::rebuild()
{
    // Rows are identified by patient ID. The three roles are those whose values are stored in the
    // row itself; the others are read from the model in data(). Without a listing or a model the
    // list becomes empty.
    replaceRows(m_rows,
                m_listing && m_model ? PatientListing::rows(m_listing->sections(), m_collapsedGroups)
                                     : QList<PatientListRow>(),
                [](const PatientListRow& row) { return row.id; }, {TitleRole, GroupRole, HiddenRole});
    // Any change to m_rows can shift positions, so the map is built anew, and before the signals,
    // because currentRow reads it.
    m_rowOf.clear();
    m_rowOf.reserve(m_rows.size());
    for (qsizetype row = 0; row < m_rows.size(); ++row)
        m_rowOf.insert(m_rows.at(row).id, static_cast<int>(row));
    Q_EMIT groupCountsChanged();
    Q_EMIT currentRowChanged();
}

void PatientListModel::refreshSelection()
{
    const std::optional<QUuid> current = currentOf(*m_model);
    const QSet<QUuid>& multi = m_model->patients().selectedPatientIDs();
    // Patients that are in just one of the two sets: going from patients 1 and 2 to patients 2 and
    // 3 leaves 1 and 3, and row 2 is not touched.
    QSet<QUuid> changed = (multi - m_shownMulti) + (m_shownMulti - multi);
    // Starting a multi-selection also lands here: the current patient becomes none, and its row
    // has to lose the mark.
    if (current != m_shownCurrent) {
        if (m_shownCurrent)
            changed.insert(*m_shownCurrent);
        if (current)
            changed.insert(*current);
    }
    // Stored before the signals, so that a handler changing the selection again is compared with
    // the new state.
    m_shownCurrent = current;
    m_shownMulti = multi;
    for (const QUuid& id : changed)
        emitRowChanged(id, {MultiRole, CurrentRole});
    Q_EMIT currentRowChanged();
}

void PatientListModel::refreshAllProgress()
{
    // An empty list has no last row; the range would end at row -1.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(static_cast<int>(m_rows.size() - 1)), {FilledRole, CompleteRole});
    Q_EMIT groupCountsChanged();
}

void PatientListModel::refreshProgress(const QUuid& patientID)
{
    emitRowChanged(patientID, {FilledRole, CompleteRole});
    Q_EMIT groupCountsChanged();
}

void PatientListModel::emitRowChanged(const QUuid& patientID, const QList<int>& roles)
{
    const auto row = m_rowOf.constFind(patientID);
    // A patient can change without having a row in the present listing, and then there is nothing
    // to announce.
    if (row == m_rowOf.cend())
        return;
    const QModelIndex changed = index(*row);
    Q_EMIT dataChanged(changed, changed, roles);
}

QVariantMap PatientListModel::groupCounts() const
{
    QVariantMap counts;
    if (!m_listing || !m_model)
        return counts;
    // Counts the listing's sections rather than m_rows, so collapsing a group does not alter its
    // numbers. A section of three patients, two of them complete, gives a count of 3 and a
    // completeCount of 2.
    for (const PatientSection& section : m_listing->sections()) {
        const auto complete
            = std::count_if(section.patients.cbegin(), section.patients.cend(), [&](const Patient& patient) {
                  // A patient without a progress entry gets a default value here instead of an
                  // error.
                  return m_model->patients().patientProgress().value(patient.id).complete;
              });
        counts.insert(section.name, QVariantMap{{QStringLiteral("count"), static_cast<int>(section.patients.size())},
                                                {QStringLiteral("completeCount"), static_cast<int>(complete)}});
    }
    return counts;
}

int PatientListModel::currentRow() const
{
    // Takes the session's selection directly, not currentOf, so the row stays known during a
    // multi-selection, when CurrentRole is false for every row. The result is -1 when nothing is
    // selected or the patient has no row.
    const std::optional<QUuid> selected = m_model ? m_model->session().selectedPatientID() : std::nullopt;
    return selected ? m_rowOf.value(*selected, -1) : -1;
}

QString PatientListModel::patientAfter(int steps) const
{
    // Steps start from the session's selected patient, also during a multi-selection. An empty
    // string tells the caller that there is no patient to go to.
    const std::optional<QUuid> next
        = PatientListing::stepped(m_rows, m_model ? m_model->session().selectedPatientID() : std::nullopt, steps);
    return next ? uuidText(*next) : QString();
}

QString PatientListModel::patientStartingWith(const QString& prefix) const
{
    const std::optional<QUuid> match = PatientListing::startingWith(m_rows, prefix);
    return match ? uuidText(*match) : QString();
}

int PatientListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent, which would be a row, has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant PatientListModel::data(const QModelIndex& index, int role) const
{
    // The index check keeps at() within the rows, and the model is needed for the progress and
    // selection roles.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !m_model)
        return {};
    const PatientListRow& row = m_rows.at(index.row());
    switch (role) {
    case PatientIDRole:
        return uuidText(row.id);
    case TitleRole:
        return row.title;
    case GroupRole:
        return row.group;
    case HiddenRole:
        return row.hidden;
    case FilledRole:
        // Read at each call and not cached in the row, which is why a progress change needs only a
        // dataChanged and no rebuild.
        return m_model->patients().patientProgress().value(row.id).filled;
    case CompleteRole:
        return m_model->patients().patientProgress().value(row.id).complete;
    case MultiRole:
        return m_model->patients().selectedPatientIDs().contains(row.id);
    case CurrentRole:
        // An empty optional never equals an ID, so no row is current during a multi-selection.
        return currentOf(*m_model) == row.id;
    default:
        return {};
    }
}

QHash<int, QByteArray> PatientListModel::roleNames() const
{
    // QML delegates bind to these names, so renaming one breaks them without a compile error in
    // C++.
    return {{PatientIDRole, "patientID"}, {TitleRole, "title"},       {GroupRole, "group"}, {HiddenRole, "hidden"},
            {FilledRole, "filled"},       {CompleteRole, "complete"}, {MultiRole, "multi"}, {CurrentRole, "current"}};
}

} // namespace calipra

/*
 * Holds the sections computed from the model's listed patients and the search text, and computes
 * them afresh when the model, the search or the listed patients change. Such a change ends in
 * rebuild, which replaces the sections before it emits listingChanged, so that a handler of the
 * signal reads the new ones. The lists of target and selected identifiers do not use the sections:
 * they ask the model at the moment of the call.
 */
#include "Calipra/Views/sidebar/SidebarListing.h"

#include "Calipra/App/values/RecordValues.h"
#include "Calipra/Views/controls/ModelSwitch.h"
#include "Calipra/Views/sidebar/PatientListing.h"


namespace calipra {

SidebarListing::SidebarListing(QObject* parent)
    : QObject(parent)
{
}

void SidebarListing::setModel(AppModel* model)
{
    if (!switchModel(m_model, model, *this))
        return;
    // A null model is allowed: nothing is connected, and rebuild then empties the sections.
    if (m_model)
        connect(&m_model->patients(), &PatientsController::listedChanged, this, &SidebarListing::rebuild);
    Q_EMIT modelChanged();
    rebuild();
}

void SidebarListing::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    m_search = search;
    Q_EMIT searchChanged();
    rebuild();
}

void SidebarListing::rebuild()
{
    m_sections = m_model ? PatientListing::sections(PatientListing::filtered(m_model->patients().listed(), m_search))
                         : QList<PatientSection>();
    Q_EMIT listingChanged();
}

QList<QUuid> SidebarListing::visibleOrder() const
{
    return PatientListing::visibleOrder(m_sections);
}

bool SidebarListing::showsGroups() const
{
    // Asks the model rather than m_sections, so a search that leaves only ungrouped patients does
    // not alter the answer.
    return m_model && !m_model->patients().groupsList().isEmpty();
}

int SidebarListing::photoSlotCount()
{
    return static_cast<int>(ABOSlots::photoSlots().size());
}

QList<QUuid> SidebarListing::targetIDs(const QString& patientID) const
{
    if (!m_model)
        return {};
    const QSet<QUuid> targets
        = PatientListing::targetIDs(QUuid::fromString(patientID), m_model->patients().selectedPatientIDs());
    // A QSet has no defined order, so callers can't rely on the order of this list.
    return {targets.begin(), targets.end()};
}

QList<QUuid> SidebarListing::selectedIDs() const
{
    if (!m_model)
        return {};
    return {m_model->patients().selectedPatientIDs().begin(), m_model->patients().selectedPatientIDs().end()};
}

QList<QUuid> SidebarListing::newGroupTargets() const
{
    if (!m_model)
        return {};
    if (!m_model->patients().selectedPatientIDs().isEmpty())
        return selectedIDs();
    if (m_model->session().selectedPatientID())
        return {*m_model->session().selectedPatientID()};
    return {};
}

QVariant SidebarListing::patient(const QString& patientID) const
{
    if (!m_model)
        return {};
    const std::optional<Patient> found = m_model->patients().listedPatient(QUuid::fromString(patientID));
    return found ? PatientValue::variant(*found) : QVariant();
}

} // namespace calipra

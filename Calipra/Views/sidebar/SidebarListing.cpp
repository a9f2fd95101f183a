#include "Calipra/Views/sidebar/SidebarListing.h"

#include "Calipra/App/RecordVariants.h"
#include "Calipra/Views/controls/ModelSwitch.h"
#include "Calipra/Views/sidebar/PatientListing.h"

#include <algorithm>

namespace calipra {

SidebarListing::SidebarListing(QObject* parent)
    : QObject(parent)
{
}

void SidebarListing::setModel(AppModel* model)
{
    if (!switchModel(m_model, model, *this))
        return;
    if (m_model)
        connect(m_model, &AppModel::patientsChanged, this, &SidebarListing::rebuild);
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
    m_sections = m_model ? PatientListing::sections(PatientListing::filtered(m_model->patients(), m_search))
                         : QList<PatientSection>();
    Q_EMIT listingChanged();
}

QList<QUuid> SidebarListing::visibleOrder() const
{
    return PatientListing::visibleOrder(m_sections);
}

bool SidebarListing::showsGroups() const
{
    return m_model && !m_model->groupsList().isEmpty();
}

int SidebarListing::photoSlotCount()
{
    return static_cast<int>(ABOSlots::photoSlots().size());
}

QList<QUuid> SidebarListing::targetIDs(const QString& patientID) const
{
    if (!m_model)
        return {};
    const QSet<QUuid> targets = PatientListing::targetIDs(QUuid::fromString(patientID), m_model->selectedPatientIDs());
    return {targets.begin(), targets.end()};
}

QList<QUuid> SidebarListing::selectedIDs() const
{
    if (!m_model)
        return {};
    return {m_model->selectedPatientIDs().begin(), m_model->selectedPatientIDs().end()};
}

QList<QUuid> SidebarListing::newGroupTargets() const
{
    if (!m_model)
        return {};
    if (!m_model->selectedPatientIDs().isEmpty())
        return selectedIDs();
    if (m_model->selectedPatientID())
        return {*m_model->selectedPatientID()};
    return {};
}

QVariant SidebarListing::patient(const QString& patientID) const
{
    if (!m_model)
        return {};
    const QUuid id = QUuid::fromString(patientID);
    const auto found = std::find_if(m_model->patients().begin(), m_model->patients().end(),
                                    [&](const Patient& p) { return p.id == id; });
    return found == m_model->patients().end() ? QVariant() : QVariant(RecordVariants::patient(*found));
}

} // namespace calipra

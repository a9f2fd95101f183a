#include "Calipra/App/AppModel.h"

#include "Calipra/App/StoreCalls.h"

#include <QDateTime>

#include <algorithm>

namespace calipra {
namespace {

// Group names keep line breaks, which the user can only have typed on purpose.
QString trimSpacesAndTabs(const QString& text)
{
    const auto isBlank = [](QChar character) { return character == u' ' || character == u'\t'; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

std::optional<Timestamp> timestampFromDate(const QVariant& date)
{
    const QDateTime dateTime = date.toDateTime();
    if (date.isNull() || !dateTime.isValid())
        return std::nullopt;
    return Timestamp{static_cast<double>(dateTime.toMSecsSinceEpoch()) / 1000.0};
}

} // namespace

void AppModel::addPatient(const QString& code)
{
    if (refuseChange())
        return;
    const Patient patient{
        QUuid::createUuid(),
        code.isEmpty() ? QStringLiteral("CASE-%1").arg(m_patients.size() + 1) : code,
        std::nullopt,
        Timestamp::now(),
        QString(),
        std::nullopt,
        QString(),
        std::nullopt,
        m_activeClinicID,
    };
    if (!writeOrAlert(tr("Couldn't add the patient."), [&] { m_store.save(patient); }))
        return;
    reloadPatients();
    setSelectedPatientID(patient.id);
    reloadSeries();
}

void AppModel::updatePatient(const Patient& patient, const QString& code, const QString& displayName,
                             const QString& notes, const std::optional<Timestamp>& dateOfBirth)
{
    if (refuseChange())
        return;
    const QString trimmedCode = code.trimmed();
    if (trimmedCode.isEmpty()) {
        setAlert(tr("Patient code can't be empty."));
        return;
    }
    Patient edited = patient;
    edited.code = trimmedCode;
    const QString trimmedName = displayName.trimmed();
    edited.displayName = trimmedName.isEmpty() ? std::nullopt : std::optional(trimmedName);
    edited.notes = notes;
    edited.dateOfBirth = dateOfBirth;
    if (!writeOrAlert(tr("Couldn't save changes."), [&] { m_store.save(edited); }))
        return;
    reloadPatients();
}

void AppModel::updatePatient(const QUuid& id, const QString& code, const QString& displayName, const QString& notes,
                             const QVariant& dateOfBirth)
{
    if (const std::optional<Patient> patient = listedPatient(id))
        updatePatient(*patient, code, displayName, notes, timestampFromDate(dateOfBirth));
}

void AppModel::deletePatient(const QUuid& id)
{
    if (refuseChange()
        || !writeOrAlert(tr("Couldn't delete patient."), [&] { m_store.trashPatient(id, Timestamp::now()); }))
        return;
    if (m_selectedPatientID == id)
        setSelectedPatientID(std::nullopt);
    reloadPatients();
}

void AppModel::deleteSelectedPatients()
{
    if (refuseChange())
        return;
    for (const QUuid& id : m_selectedPatientIDs)
        writeOrAlert(tr("Couldn't delete patient."), [&] { m_store.trashPatient(id, Timestamp::now()); });
    setSelectedPatientIDs({});
    setSelectedPatientID(std::nullopt);
    reloadPatients();
}

void AppModel::clickPatient(const QUuid& id)
{
    setSelectedPatientIDs({});
    m_selectionAnchor = id;
    setSelectedPatientID(id);
    reloadSeries();
}

void AppModel::commandClickPatient(const QUuid& id)
{
    QSet<QUuid> selection = m_selectedPatientIDs;
    // The patient on show joins the multi-selection it starts.
    if (selection.isEmpty() && m_selectedPatientID)
        selection.insert(*m_selectedPatientID);
    if (!selection.remove(id))
        selection.insert(id);
    setSelectedPatientIDs(selection);
    m_selectionAnchor = id;
}

void AppModel::selectPatients(const QList<QUuid>& ids)
{
    setSelectedPatientIDs(QSet<QUuid>(ids.cbegin(), ids.cend()));
}

void AppModel::shiftClickPatient(const QUuid& id, const QList<QUuid>& visibleOrder)
{
    const QUuid anchor = m_selectionAnchor.value_or(m_selectedPatientID.value_or(id));
    const qsizetype anchorPosition = visibleOrder.indexOf(anchor);
    const qsizetype clickedPosition = visibleOrder.indexOf(id);
    if (anchorPosition < 0 || clickedPosition < 0) {
        commandClickPatient(id);
        return;
    }
    QSet<QUuid> selection = m_selectedPatientIDs;
    for (qsizetype position = std::min(anchorPosition, clickedPosition);
         position <= std::max(anchorPosition, clickedPosition); ++position)
        selection.insert(visibleOrder[position]);
    setSelectedPatientIDs(selection);
}

void AppModel::selectAllPatients()
{
    QSet<QUuid> selection;
    for (const Patient& patient : m_patients)
        selection.insert(patient.id);
    setSelectedPatientIDs(selection);
}

void AppModel::clearPatientSelection()
{
    setSelectedPatientIDs({});
}

QStringList AppModel::groupsList() const
{
    QStringList groups;
    for (const Patient& patient : m_patients) {
        if (!patient.group.isEmpty() && !groups.contains(patient.group))
            groups.append(patient.group);
    }
    std::sort(groups.begin(), groups.end(),
              [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    return groups;
}

void AppModel::assignGroup(const QString& name, const QList<QUuid>& ids)
{
    if (refuseChange())
        return;
    const QString group = trimSpacesAndTabs(name);
    for (const QUuid& id : ids) {
        if (std::optional<Patient> patient = listedPatient(id)) {
            patient->group = group;
            writeOrAlert(tr("Couldn't save changes."), [&] { m_store.save(*patient); });
        }
    }
    reloadPatients();
    setSelectedPatientIDs({});
}

} // namespace calipra

/*
 * Adds, edits, groups and trashes patients, and keeps the two selections of the patient list: the
 * patient on show in m_selectedPatientID and the multi-selection in m_selectedPatientIDs. Changes
 * to patients ask refuseChange first, go to the store, and then call reloadPatients instead of
 * patching m_patients here. The click methods share m_selectionAnchor: a plain or command click
 * sets it, and a shift click selects the range that starts there.
 */
#include "Calipra/App/AppModel.h"

#include "Calipra/App/StoreCalls.h"

#include <QDateTime>

#include <algorithm>

namespace calipra {
namespace {

// Group names keep line breaks, which the user can only have typed on purpose.
QString trimSpacesAndTabs(const QString& text)
{
    // QString::trimmed would take line breaks too, so the ends are walked by hand: two spaces, A
    // and a line break become A and a line break. Text of blanks alone becomes empty.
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
    // Milliseconds become seconds, divided as double to keep the fraction: 1500 gives 1.5, and
    // dates before 1970 are negative.
    return Timestamp{static_cast<double>(dateTime.toMSecsSinceEpoch()) / 1000.0};
}

} // namespace

Outcome AppModel::addPatient(const QString& code)
{
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    // An empty code is filled in from the length of the list: with 4 patients it becomes CASE-5.
    const Patient patient{
        QUuid::createUuid(), code.isEmpty() ? QStringLiteral("CASE-%1").arg(m_patients.size() + 1) : code,
        std::nullopt,        Timestamp::now(),
        QString(),           std::nullopt,
        QString(),           std::nullopt,
        m_activeClinicID,
    };
    if (const Outcome saved = writeOrAlert(tr("Couldn't add the patient."), [&] { m_store.save(patient); }); !saved)
        return saved;
    reloadPatients();
    // Selected after the list has been reloaded, so that the new ID is in it, and before
    // reloadSeries, which follows the selection.
    setSelectedPatientID(patient.id);
    reloadSeries();
    return Outcome::done();
}

Outcome AppModel::updatePatient(const Patient& patient, const QString& code, const QString& displayName,
                                const QString& notes, const std::optional<Timestamp>& dateOfBirth)
{
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    const QString trimmedCode = code.trimmed();
    if (trimmedCode.isEmpty())
        return report(Outcome::refused(tr("Patient code can't be empty.")));
    // Starts from the patient passed in, so that what is not among the parameters, such as the ID
    // and the group, is kept.
    Patient edited = patient;
    edited.code = trimmedCode;
    const QString trimmedName = displayName.trimmed();
    // A blank name is stored as no name, not as an empty text.
    edited.displayName = trimmedName.isEmpty() ? std::nullopt : std::optional(trimmedName);
    edited.notes = notes;
    edited.dateOfBirth = dateOfBirth;
    if (const Outcome saved = writeOrAlert(tr("Couldn't save changes."), [&] { m_store.save(edited); }); !saved)
        return saved;
    reloadPatients();
    return Outcome::done();
}

Outcome AppModel::updatePatient(const QUuid& id, const QString& code, const QString& displayName, const QString& notes,
                                const QVariant& dateOfBirth)
{
    const std::optional<Patient> patient = listedPatient(id);
    if (!patient)
        return Outcome::refused();
    // A date that is null or does not read arrives as nullopt and so clears the stored date of
    // birth.
    return updatePatient(*patient, code, displayName, notes, timestampFromDate(dateOfBirth));
}

Outcome AppModel::deletePatient(const QUuid& id)
{
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    const Outcome trashed
        = writeOrAlert(tr("Couldn't delete patient."), [&] { m_store.trashPatient(id, Timestamp::now()); });
    if (!trashed)
        return trashed;
    // Done before the reload, so the selection does not name a patient who has left the list.
    // After a failed call this point is not reached and the selection stays.
    if (m_selectedPatientID == id)
        setSelectedPatientID(std::nullopt);
    reloadPatients();
    return Outcome::done();
}

Outcome AppModel::deleteSelectedPatients()
{
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    // One failure does not stop the loop: the remaining patients are still trashed, and the first
    // failure is what the caller gets.
    Outcome outcome = Outcome::done();
    for (const QUuid& id : m_selectedPatientIDs) {
        outcome.keepFirstFailure(
            writeOrAlert(tr("Couldn't delete patient."), [&] { m_store.trashPatient(id, Timestamp::now()); }));
    }
    // Must wait until the loop is done, since it reads this set. Both selections are emptied even
    // if a patient could not be trashed.
    setSelectedPatientIDs({});
    setSelectedPatientID(std::nullopt);
    reloadPatients();
    return outcome;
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
    // remove() says whether the ID was there, so it also decides whether to add it. With B on show
    // and no multi-selection, a click on C selects B and C, while a click on B leaves the set
    // empty.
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
    // Without an anchor the range starts at the patient on show, and without that at the clicked
    // row itself, which selects just this row.
    const QUuid anchor = m_selectionAnchor.value_or(m_selectedPatientID.value_or(id));
    const qsizetype anchorPosition = visibleOrder.indexOf(anchor);
    const qsizetype clickedPosition = visibleOrder.indexOf(id);
    // An anchor outside the visible rows gives no range, so the click counts as a command click,
    // which also sets a new anchor.
    if (anchorPosition < 0 || clickedPosition < 0) {
        commandClickPatient(id);
        return;
    }
    // The range is added to the selection, both ends included: anchor 4 and click 1 add rows 1 to
    // 4. The anchor stays, so the next shift click starts from the same row.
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
        // Names that differ in case are separate groups, but the sort below ignores case and puts
        // them side by side.
        if (!patient.group.isEmpty() && !groups.contains(patient.group))
            groups.append(patient.group);
    }
    std::sort(groups.begin(), groups.end(),
              [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    return groups;
}

Outcome AppModel::assignGroup(const QString& name, const QList<QUuid>& ids)
{
    if (const std::optional<Outcome> refusal = refuseChange())
        return *refusal;
    // A blank name becomes empty, which takes the patients out of their group; groupsList skips
    // empty names.
    const QString group = trimSpacesAndTabs(name);
    Outcome outcome = Outcome::done();
    for (const QUuid& id : ids) {
        // IDs that are not listed are passed over and do not count as failures.
        if (std::optional<Patient> patient = listedPatient(id)) {
            patient->group = group;
            outcome.keepFirstFailure(writeOrAlert(tr("Couldn't save changes."), [&] { m_store.save(*patient); }));
        }
    }
    reloadPatients();
    setSelectedPatientIDs({});
    return outcome;
}

} // namespace calipra

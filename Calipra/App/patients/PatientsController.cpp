/*
 * Holds the patients of the active clinic, the multi-selection and each patient's progress, and
 * writes patient edits to the store. The patient on show belongs to the session; this class sets
 * it there and passes its change signal on. Edits first ask the session whether changes are
 * allowed, then write, then call reload, which rebuilds the list, repairs the selection and marks
 * progress as stale. Stale progress is recomputed when next read, while a change to one patient's
 * slots updates just that entry.
 */
#include "Calipra/App/patients/PatientsController.h"

#include "Calipra/App/QmlValues.h"
#include "Calipra/App/ReplaceValue.h"
#include "Calipra/App/session/LibrarySession.h"
#include "Calipra/App/undo/UndoController.h"
#include "Calipra/App/values/RecordValues.h"
#include "CalipraKit/Records/CalendarDate.h"
#include "CalipraKit/Records/Uuid.h"
#include "CalipraKit/Slots/ABOSlot.h"

#include <QDateTime>

#include <algorithm>

namespace calipra {
namespace {

// Group names keep line breaks, which the user can only have typed on purpose.
QString trimSpacesAndTabs(const QString& text)
{
    // Only these two characters are cut, unlike QString::trimmed, which would also take line
    // breaks: "\n A \t" becomes "\n A".
    const auto isBlank = [](QChar character) { return character == u' ' || character == u'\t'; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    // Stopping at start matters for text made only of blanks: both ends meet and the result is
    // empty.
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// QML's dates are local, so the day picked is the local date, whatever time of day came with it.
std::optional<Timestamp> dayFromDate(const QVariant& date)
{
    const QDateTime dateTime = date.toDateTime();
    if (date.isNull() || !dateTime.isValid())
        return std::nullopt;
    // The local day is stored as midnight UTC of the same calendar day. Picking 23:30 on the 2nd
    // at UTC-5 is already the 3rd in UTC, yet the 2nd is kept.
    return CalendarDate::midnightUtc(dateTime.toLocalTime().date());
}

// A patient's progress: the most photographic slots one of its series fills.
PatientProgress progressOf(const QList<Series>& stored)
{
    PatientProgress progress;
    for (const Series& series : stored) {
        // Filled slots are counted as all photographic slots less the missing ones. The best
        // series counts, not the sum: series with 3 and 5 filled give 5.
        const int filledPhotos = static_cast<int>(ABOSlots::photoSlots().size() - series.missingSlots().size());
        progress.filled = std::max(progress.filled, filledPhotos);
        // One complete series is enough, and a later incomplete one does not take that back.
        progress.complete = progress.complete || series.isComplete();
    }
    return progress;
}

} // namespace

PatientsController::PatientsController(LibrarySession& session, UndoController& undo, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_undo(undo)
{
    // The selected patient is looked up from the session's ID, so a new ID means both properties
    // have changed.
    connect(&m_session, &LibrarySession::selectedPatientIDChanged, this, [this] {
        Q_EMIT selectedPatientIDChanged();
        Q_EMIT selectedPatientChanged();
    });
    // recomputeProgress is overloaded, so the connection has to name the form that takes the
    // patient's ID.
    connect(&m_session, &LibrarySession::filledSlotsChanged, this,
            qOverload<const QUuid&>(&PatientsController::recomputeProgress));
}

// Reads the list again, then settles the selection, then loads the series. This order matters: the
// selection is checked against the new list, and the series depend on the selection.
void PatientsController::reload()
{
    QList<Patient> listed = m_session.readOrReport([&] {
        return m_onlyCode ? m_session.store().livePatientsWithCode(*m_onlyCode) : m_session.store().allPatients();
    });
    // Applied to both kinds of read, so a list narrowed to one code still shows only the active
    // clinic's patients.
    listed.removeIf([&](const Patient& patient) { return !m_session.belongsToActiveClinic(patient); });
    setListed(listed);
    const std::optional<QUuid>& selected = m_session.selectedPatientID();
    // A selected patient who has left the list gives way to the first one listed, or to none when
    // the list is empty.
    if (!selected || !listedPatient(*selected))
        setSelectedPatientID(m_listed.isEmpty() ? std::nullopt : std::optional(m_listed.constFirst().id));
    Q_EMIT reloaded();
    // Set before the signal, so that a listener reading the progress from its handler gets fresh
    // values.
    m_progressStale = true;
    Q_EMIT patientProgressChanged();
    m_session.reloadSeries();
}

const QHash<QUuid, PatientProgress>& PatientsController::patientProgress() const
{
    // The store is read on the first call after a reload, and later calls use the kept result. No
    // signal is sent here, because reload has already announced the change.
    if (m_progressStale) {
        m_progressStale = false;
        m_progress = storedProgress();
    }
    return m_progress;
}

// Returns a copy, so a caller can edit it and save it without touching the list.
std::optional<Patient> PatientsController::listedPatient(const QUuid& id) const
{
    const auto found
        = std::find_if(m_listed.cbegin(), m_listed.cend(), [&](const Patient& patient) { return patient.id == id; });
    return found != m_listed.cend() ? std::optional(*found) : std::nullopt;
}

// None also when the session's selected ID is not in the list.
std::optional<Patient> PatientsController::selectedPatient() const
{
    const std::optional<QUuid>& id = m_session.selectedPatientID();
    return id ? listedPatient(*id) : std::nullopt;
}

void PatientsController::setSelectedPatientID(const std::optional<QUuid>& id)
{
    m_session.setSelectedPatientID(id);
}

// Recomputes at once instead of on the next read, so the stale mark is cleared to avoid reading
// the store twice.
void PatientsController::recomputeProgress()
{
    m_progressStale = false;
    setPatientProgress(storedProgress());
}

QHash<QUuid, PatientProgress> PatientsController::storedProgress() const
{
    QHash<QUuid, PatientProgress> progress;
    // A list narrowed to one code reads the series of just those patients; the full list uses a
    // single store query for everyone.
    if (m_onlyCode) {
        for (const Patient& patient : m_listed)
            progress.insert(patient.id, progressOf(m_session.seriesOf(patient.id)));
        return progress;
    }
    const QHash<QUuid, int> filled = m_session.readOrReport([&] { return m_session.store().mostFilledPhotoSlots(); });
    const int photoSlotCount = static_cast<int>(ABOSlots::photoSlots().size());
    progress.reserve(filled.size());
    // A patient is complete when the count equals the number of photographic slots. Patients
    // missing from the query's result get no entry.
    for (auto entry = filled.cbegin(); entry != filled.cend(); ++entry)
        progress.insert(entry.key(), PatientProgress{entry.value(), entry.value() == photoSlotCount});
    return progress;
}

void PatientsController::recomputeProgress(const QUuid& patientID)
{
    recomputeProgress(patientID, m_session.seriesOf(patientID));
}

void PatientsController::recomputeProgress(const QUuid& patientID, const QList<Series>& stored)
{
    // A progress waiting to be read takes this change in with the rest.
    if (!m_progressStale)
        setPatientProgress(patientID, progressOf(stored));
}

Outcome PatientsController::addPatient(const QString& code)
{
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    // An empty code is replaced by one numbered from the list's length: with 4 patients listed it
    // becomes CASE-5.
    const Patient patient{
        QUuid::createUuid(),
        code.isEmpty() ? QStringLiteral("CASE-%1").arg(m_listed.size() + 1) : code,
        std::nullopt,
        Timestamp::now(),
        QString(),
        std::nullopt,
        QString(),
        std::nullopt,
        m_session.activeClinicID(),
    };
    if (const Outcome saved
        = m_session.writeOrAlert(tr("Couldn't add the patient."), [&] { m_session.store().save(patient); });
        !saved)
        return saved;
    // The list must hold the new patient before it is selected. reload has loaded the series of
    // the earlier selection, so they are loaded again for the new one.
    reload();
    setSelectedPatientID(patient.id);
    m_session.reloadSeries();
    return Outcome::done();
}

Outcome PatientsController::updatePatient(const Patient& patient, const QString& code, const QString& displayName,
                                          const QString& notes, const std::optional<Timestamp>& dateOfBirth)
{
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    // The code is checked after trimming, so one made only of spaces is refused before anything is
    // written.
    const QString trimmedCode = code.trimmed();
    if (trimmedCode.isEmpty())
        return m_session.report(Outcome::refused(tr("Patient code can't be empty.")));
    // Editing a copy carries over the fields this form does not show, such as the group and the
    // clinic. A blank name is stored as none, while notes are kept exactly as typed.
    Patient edited = patient;
    edited.code = trimmedCode;
    const QString trimmedName = displayName.trimmed();
    edited.displayName = trimmedName.isEmpty() ? std::nullopt : std::optional(trimmedName);
    edited.notes = notes;
    edited.dateOfBirth = dateOfBirth;
    if (const Outcome saved
        = m_session.writeOrAlert(tr("Couldn't save changes."), [&] { m_session.store().save(edited); });
        !saved)
        return saved;
    reload();
    return Outcome::done();
}

Outcome PatientsController::updatePatient(const QUuid& id, const QString& code, const QString& displayName,
                                          const QString& notes, const QVariant& dateOfBirth)
{
    // QML passes only the ID, so the rest of the record comes from the list; an ID not listed is
    // refused without a message. A null or invalid date clears the date of birth.
    const std::optional<Patient> patient = listedPatient(id);
    if (!patient)
        return Outcome::refused();
    return updatePatient(*patient, code, displayName, notes, dayFromDate(dateOfBirth));
}

Outcome PatientsController::deletePatient(const QUuid& id)
{
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    UndoRecording recording = m_undo.record(tr("Move to Trash"));
    // The patient has to be noted before the store moves it to the trash, so that undo has the
    // earlier state.
    recording.notePatient(id);
    const Outcome trashed = m_session.writeOrAlert(tr("Couldn't delete patient."),
                                                   [&] { m_session.store().trashPatient(id, Timestamp::now()); });
    recording.commit();
    if (!trashed)
        return trashed;
    // Clearing the selection lets reload choose the first patient left in the list.
    if (m_session.selectedPatientID() == id)
        setSelectedPatientID(std::nullopt);
    reload();
    return Outcome::done();
}

Outcome PatientsController::deleteSelectedPatients()
{
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    Outcome outcome = Outcome::done();
    // One recording spans the whole loop, which makes the deletion a single undo step. A patient
    // that cannot be moved does not stop the others; the first failure is what the caller gets
    // back.
    UndoRecording recording = m_undo.record(tr("Move to Trash"));
    for (const QUuid& id : m_selectedPatientIDs) {
        recording.notePatient(id);
        outcome.keepFirstFailure(m_session.writeOrAlert(tr("Couldn't delete patient."),
                                                        [&] { m_session.store().trashPatient(id, Timestamp::now()); }));
    }
    recording.commit();
    // Cleared only after the loop, which walks this very set.
    setSelectedPatientIDs({});
    setSelectedPatientID(std::nullopt);
    reload();
    return outcome;
}

// A plain click ends any multi-selection, and its patient becomes the starting point for a later
// shift-click.
void PatientsController::clickPatient(const QUuid& id)
{
    setSelectedPatientIDs({});
    m_selectionAnchor = id;
    setSelectedPatientID(id);
    m_session.reloadSeries();
}

void PatientsController::commandClickPatient(const QUuid& id)
{
    QSet<QUuid> selection = m_selectedPatientIDs;
    // The patient on show joins the multi-selection it starts.
    if (selection.isEmpty() && m_session.selectedPatientID())
        selection.insert(*m_session.selectedPatientID());
    // Toggles the patient. With A on show and nothing selected, clicking B gives A and B, while
    // clicking A itself adds and then removes it, leaving the selection empty. The patient on show
    // does not change.
    if (!selection.remove(id))
        selection.insert(id);
    setSelectedPatientIDs(selection);
    m_selectionAnchor = id;
}

// Replaces the selection as a whole; the shift-click anchor stays where it was.
void PatientsController::selectPatients(const QList<QUuid>& ids)
{
    setSelectedPatientIDs(QSet<QUuid>(ids.cbegin(), ids.cend()));
}

void PatientsController::shiftClickPatient(const QUuid& id, const QList<QUuid>& visibleOrder)
{
    // The range starts at the last clicked patient, else at the one on show, else at the clicked
    // patient itself, which then is a range of one.
    const QUuid anchor = m_selectionAnchor.value_or(m_session.selectedPatientID().value_or(id));
    const qsizetype anchorPosition = visibleOrder.indexOf(anchor);
    const qsizetype clickedPosition = visibleOrder.indexOf(id);
    // Without both ends in the visible order there is no range, so the click counts as a
    // command-click, which also moves the anchor.
    if (anchorPosition < 0 || clickedPosition < 0) {
        commandClickPatient(id);
        return;
    }
    QSet<QUuid> selection = m_selectedPatientIDs;
    // Works in both directions: an anchor at 5 and a click at 2 add positions 2 to 5. The range
    // joins what is already selected, and the anchor stays, so further shift-clicks measure from
    // the same row.
    for (qsizetype position = std::min(anchorPosition, clickedPosition);
         position <= std::max(anchorPosition, clickedPosition); ++position)
        selection.insert(visibleOrder[position]);
    setSelectedPatientIDs(selection);
}

void PatientsController::selectAllPatients()
{
    QSet<QUuid> selection;
    for (const Patient& patient : m_listed)
        selection.insert(patient.id);
    setSelectedPatientIDs(selection);
}

void PatientsController::clearPatientSelection()
{
    setSelectedPatientIDs({});
}

// Unlike clearPatientSelection, this also drops the patient on show and the anchor, so a later
// shift-click cannot start from a forgotten patient.
void PatientsController::forgetSelection()
{
    setSelectedPatientID(std::nullopt);
    setSelectedPatientIDs({});
    m_selectionAnchor.reset();
}

// Names are compared exactly but sorted without regard to case, so "Recall" and "recall" are both
// listed, next to each other. Patients without a group add nothing.
QStringList PatientsController::groupsList() const
{
    QStringList groups;
    for (const Patient& patient : m_listed) {
        if (!patient.group.isEmpty() && !groups.contains(patient.group))
            groups.append(patient.group);
    }
    std::sort(groups.begin(), groups.end(),
              [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    return groups;
}

Outcome PatientsController::assignGroup(const QString& name, const QList<QUuid>& ids)
{
    if (const std::optional<Outcome> refusal = m_session.refuseChange())
        return *refusal;
    // A name of only spaces and tabs becomes empty, which takes the patients out of their group.
    const QString group = trimSpacesAndTabs(name);
    Outcome outcome = Outcome::done();
    for (const QUuid& id : ids) {
        // IDs that are not in the list are skipped. Each patient is saved on its own, so one
        // failure does not hold back the rest.
        if (std::optional<Patient> patient = listedPatient(id)) {
            patient->group = group;
            outcome.keepFirstFailure(
                m_session.writeOrAlert(tr("Couldn't save changes."), [&] { m_session.store().save(*patient); }));
        }
    }
    reload();
    setSelectedPatientIDs({});
    return outcome;
}

void PatientsController::setListed(const QList<Patient>& patients)
{
    if (!replaceValue(m_listed, patients))
        return;
    Q_EMIT listedChanged();
    // The selected patient is read from this list, so an edited name or code changes it even
    // though its ID stays the same.
    Q_EMIT selectedPatientChanged();
}

void PatientsController::setSelectedPatientIDs(const QSet<QUuid>& ids)
{
    if (replaceValue(m_selectedPatientIDs, ids))
        Q_EMIT selectedPatientIDsChanged();
}

void PatientsController::setPatientProgress(const QHash<QUuid, PatientProgress>& progress)
{
    if (replaceValue(m_progress, progress))
        Q_EMIT patientProgressChanged();
}

void PatientsController::setPatientProgress(const QUuid& patientID, const PatientProgress& progress)
{
    const auto known = m_progress.constFind(patientID);
    // An unchanged value sends no signal. A changed one announces just this patient, so views need
    // not refresh the whole list.
    if (known != m_progress.cend() && *known == progress)
        return;
    m_progress.insert(patientID, progress);
    Q_EMIT onePatientProgressChanged(patientID);
}

QVariantList PatientsController::qmlListed() const
{
    return PatientValue::list(m_listed);
}

QString PatientsController::qmlSelectedPatientID() const
{
    return QmlValues::idText(m_session.selectedPatientID());
}

void PatientsController::qmlSetSelectedPatientID(const QString& id)
{
    // Changes the patient on show alone; the multi-selection and the shift-click anchor stay as
    // they are.
    setSelectedPatientID(QmlValues::idFromText(id));
}

QStringList PatientsController::qmlSelectedPatientIDs() const
{
    QStringList ids;
    for (const QUuid& id : m_selectedPatientIDs)
        ids.append(uuidText(id));
    // Sets have no order; a fixed one keeps bindings from flickering.
    ids.sort();
    return ids;
}

QVariant PatientsController::qmlSelectedPatient() const
{
    return PatientValue::variant(selectedPatient());
}

} // namespace calipra

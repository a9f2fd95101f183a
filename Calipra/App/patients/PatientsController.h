#pragma once

#include "Calipra/App/Outcome.h"
#include "Calipra/App/PatientProgress.h"
#include "CalipraKit/Records/Patient.h"
#include "CalipraKit/Records/Series.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <optional>

namespace calipra {

class LibrarySession;
class UndoController;

// The patients of the active clinic: the list, which of them are selected, their groups and how
// far each has come. QML reads identifiers as upper-case UUID text ("" for none) and patients as
// PatientValue values.
class PatientsController : public QObject {
    Q_OBJECT

    // Patient values, in stored order.
    Q_PROPERTY(QVariantList listed READ qmlListed NOTIFY listedChanged)
    Q_PROPERTY(QString selectedPatientID READ qmlSelectedPatientID WRITE qmlSetSelectedPatientID NOTIFY
                   selectedPatientIDChanged)
    Q_PROPERTY(QStringList selectedPatientIDs READ qmlSelectedPatientIDs NOTIFY selectedPatientIDsChanged)
    Q_PROPERTY(QVariant selectedPatient READ qmlSelectedPatient NOTIFY selectedPatientChanged)
    Q_PROPERTY(QStringList groupsList READ groupsList NOTIFY listedChanged)

public:
    PatientsController(LibrarySession& session, UndoController& undo, QObject* parent = nullptr);

    // Lists only the patients with that code from now on (for work on one patient, which then
    // reads nothing of the others); the next reload shows them.
    void listOnlyCode(const QString& code) { m_onlyCode = code; }
    // The live patients of the active clinic, as stored.
    [[nodiscard]] const QList<Patient>& listed() const { return m_listed; }
    [[nodiscard]] std::optional<Patient> listedPatient(const QUuid& id) const;
    [[nodiscard]] std::optional<Patient> selectedPatient() const;
    // Shows the patient; its series loads when it is clicked.
    void setSelectedPatientID(const std::optional<QUuid>& id);
    [[nodiscard]] const QSet<QUuid>& selectedPatientIDs() const { return m_selectedPatientIDs; }
    // Read from the store at the first look after a reload, so that a reload nobody looks at the
    // progress after (a command listing patients) reads no series.
    [[nodiscard]] const QHash<QUuid, PatientProgress>& patientProgress() const;

    // Reads the list again, keeps the patient on show when it is still listed (else shows the
    // first) and loads its series.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void recomputeProgress();
    // The progress of one patient, after one of its series changed: from its series as stored, or
    // as read or just written.
    void recomputeProgress(const QUuid& patientID);
    void recomputeProgress(const QUuid& patientID, const QList<Series>& stored);

    Q_INVOKABLE [[nodiscard]] Outcome addPatient(const QString& code);
    [[nodiscard]] Outcome updatePatient(const Patient& patient, const QString& code, const QString& displayName,
                                        const QString& notes, const std::optional<Timestamp>& dateOfBirth);
    // The patient editor's form: the listed patient with that id, the date of birth a date or null.
    Q_INVOKABLE [[nodiscard]] Outcome updatePatient(const QUuid& id, const QString& code, const QString& displayName,
                                                    const QString& notes, const QVariant& dateOfBirth);
    // Moves the patient to the trash.
    Q_INVOKABLE [[nodiscard]] Outcome deletePatient(const QUuid& id);
    Q_INVOKABLE [[nodiscard]] Outcome deleteSelectedPatients();

    // Selection of the list.
    Q_INVOKABLE void clickPatient(const QUuid& id);
    Q_INVOKABLE void commandClickPatient(const QUuid& id);
    // `visibleOrder`: the ids of the list as shown, top to bottom.
    Q_INVOKABLE void shiftClickPatient(const QUuid& id, const QList<QUuid>& visibleOrder);
    Q_INVOKABLE void selectAllPatients();
    Q_INVOKABLE void clearPatientSelection();
    // The multi-selection made at once, as a script names the patients.
    void selectPatients(const QList<QUuid>& ids);
    // Nobody on show and nothing selected, as after the library was replaced.
    void forgetSelection();

    [[nodiscard]] QStringList groupsList() const;
    Q_INVOKABLE [[nodiscard]] Outcome assignGroup(const QString& name, const QList<QUuid>& ids);

Q_SIGNALS:
    void listedChanged();
    void selectedPatientIDChanged();
    void selectedPatientIDsChanged();
    void selectedPatientChanged();
    // The progress of every patient may have changed.
    void patientProgressChanged();
    // Only this patient's progress changed.
    void onePatientProgressChanged(const QUuid& patientID);
    // The list was read again: patients may have gone to or come from the trash.
    void reloaded();

private:
    void setListed(const QList<Patient>& patients);
    void setSelectedPatientIDs(const QSet<QUuid>& ids);
    void setPatientProgress(const QHash<QUuid, PatientProgress>& progress);
    void setPatientProgress(const QUuid& patientID, const PatientProgress& progress);

    [[nodiscard]] QVariantList qmlListed() const;
    [[nodiscard]] QString qmlSelectedPatientID() const;
    void qmlSetSelectedPatientID(const QString& id);
    [[nodiscard]] QStringList qmlSelectedPatientIDs() const;
    [[nodiscard]] QVariant qmlSelectedPatient() const;

    LibrarySession& m_session;
    UndoController& m_undo;
    QList<Patient> m_listed;
    std::optional<QString> m_onlyCode;
    QSet<QUuid> m_selectedPatientIDs;
    std::optional<QUuid> m_selectionAnchor;
    [[nodiscard]] QHash<QUuid, PatientProgress> storedProgress() const;

    mutable QHash<QUuid, PatientProgress> m_progress;
    // Whether m_progress waits to be read again since the last reload.
    mutable bool m_progressStale = false;
};

} // namespace calipra

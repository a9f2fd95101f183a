#pragma once

#include "Calipra/App/Outcome.h"
#include "CalipraKit/Records/Patient.h"

#include <QObject>
#include <QUuid>

namespace calipra {

class LibrarySession;
class PatientsController;

// The trash of the active clinic: patients deleted from the list, until restored or deleted for good.
class TrashController : public QObject {
    Q_OBJECT

    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    TrashController(LibrarySession& session, PatientsController& patients, QObject* parent = nullptr);

    [[nodiscard]] const QList<Patient>& trashedPatients() const { return m_trashed; }
    [[nodiscard]] int count() const { return static_cast<int>(m_trashed.size()); }
    // The photos of every stage of the patient, the Unsorted trays' included: what deleting it for
    // good takes with it.
    [[nodiscard]] int photoCount(const QUuid& id) const;

    Q_INVOKABLE [[nodiscard]] Outcome restorePatient(const QUuid& id);
    Q_INVOKABLE [[nodiscard]] Outcome permanentlyDelete(const QUuid& id);
    Q_INVOKABLE [[nodiscard]] Outcome emptyTrash();

Q_SIGNALS:
    void countChanged();
    void trashedPatientsChanged();

private:
    // Runs on the patients' reloaded signal and emits only when the filtered list differs from the
    // one held.
    void reload();

    // Both are references the controller does not own, so they must outlive it.
    LibrarySession& m_session;
    PatientsController& m_patients;
    QList<Patient> m_trashed;
};

} // namespace calipra

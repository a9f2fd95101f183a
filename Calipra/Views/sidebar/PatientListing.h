#pragma once

#include "Calipra/Views/sidebar/PatientListRow.h"
#include "Calipra/Views/sidebar/PatientSection.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QUuid>

namespace calipra::PatientListing {

// The patients whose code or display name contains the search text, ignoring case and the
// spaces and tabs around it; all of them, in their order, when that leaves nothing to search.
[[nodiscard]] QList<Patient> filtered(const QList<Patient>& patients, const QString& search);
// One section per group name, sorted by the lower-cased name, with the patients in no group
// last; every section keeps the patients' order.
[[nodiscard]] QList<PatientSection> sections(const QList<Patient>& patients);
// The patients of the sections in on-screen order, collapsed sections included: the order a
// range selection runs through.
[[nodiscard]] QList<QUuid> visibleOrder(const QList<PatientSection>& sections);
// The list's rows: the sections' patients in on-screen order, each titled with its display
// name or else its code; of a collapsed section only its first patient, hidden.
[[nodiscard]] QList<PatientListRow> rows(const QList<PatientSection>& sections, const QStringList& collapsedGroups);
// Whom an action on one row applies to: the whole multi-selection when the row is part of it,
// else the row's patient alone.
[[nodiscard]] QSet<QUuid> targetIDs(const QUuid& patient, const QSet<QUuid>& selectedPatientIDs);

} // namespace calipra::PatientListing

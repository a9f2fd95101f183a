#pragma once

#include "Calipra/Views/sidebar/PatientListRow.h"
#include "Calipra/Views/sidebar/PatientSection.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace calipra::PatientListing {

// The patients whose code, display name or notes contain the search text, ignoring case and the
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
// The patient `steps` shown rows after `from` (before it when negative), stopping at the first
// and last shown row; from a patient not shown, a step down starts above the first row and a
// step up below the last. Null when no row is shown.
[[nodiscard]] std::optional<QUuid> stepped(const QList<PatientListRow>& rows, const std::optional<QUuid>& from,
                                           int steps);
// The first shown patient whose code or title starts with the prefix, ignoring case; null when
// none does or the prefix is empty.
[[nodiscard]] std::optional<QUuid> startingWith(const QList<PatientListRow>& rows, const QString& prefix);
// Whom an action on one row applies to: the whole multi-selection when the row is part of it,
// else the row's patient alone.
[[nodiscard]] QSet<QUuid> targetIDs(const QUuid& patient, const QSet<QUuid>& selectedPatientIDs);

} // namespace calipra::PatientListing

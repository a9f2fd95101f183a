/*
 * Turns the patients into what the sidebar's list shows, in steps that each take the previous
 * step's result. A search narrows the patients, sections groups them, and visibleOrder and rows
 * flatten the groups again, the latter with collapsed groups cut short. Keyboard movement and
 * typing then work on those rows and pass over hidden ones. Nothing is stored between calls, so a
 * changed search, patient or collapsed group takes effect only when the steps after it are run
 * again.
 */
#include "Calipra/Views/sidebar/PatientListing.h"

#include <algorithm>

namespace calipra::PatientListing {
namespace {

QString trimmedOfSpacesAndTabs(const QString& text)
{
    const auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text.at(first)))
        ++first;
    // For text of nothing but blanks the first loop has already moved first up to last, so this
    // one stops at once and the result is empty.
    while (last > first && isBlank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

} // namespace

QList<Patient> filtered(const QList<Patient>& patients, const QString& search)
{
    const QString needle = trimmedOfSpacesAndTabs(search).toLower();
    if (needle.isEmpty())
        return patients;
    QList<Patient> matches;
    for (const Patient& patient : patients) {
        // A patient without a display name is searched as if it were empty, which never matches
        // because the needle has at least one character here.
        if (patient.code.toLower().contains(needle)
            || patient.displayName.value_or(QString()).toLower().contains(needle)
            || patient.notes.toLower().contains(needle))
            matches.append(patient);
    }
    return matches;
}

QList<PatientSection> sections(const QList<Patient>& patients)
{
    QList<PatientSection> named;
    PatientSection ungrouped;
    for (const Patient& patient : patients) {
        if (patient.group.isEmpty()) {
            ungrouped.patients.append(patient);
            continue;
        }
        // Names are compared exactly, so "Recall" and "recall" become two sections; the sort below
        // finds them equal and, being stable, leaves them in order of first appearance.
        const auto existing = std::find_if(
            named.begin(), named.end(), [&](const PatientSection& section) { return section.name == patient.group; });
        if (existing != named.end())
            existing->patients.append(patient);
        else
            named.append(PatientSection{patient.group, {patient}});
    }
    // Plain code-point order of the lower-cased names, without locale rules.
    std::stable_sort(named.begin(), named.end(), [](const PatientSection& a, const PatientSection& b) {
        return a.name.toLower() < b.name.toLower();
    });
    // Added after the sort, since an empty name would otherwise sort before every other.
    if (!ungrouped.patients.isEmpty())
        named.append(ungrouped);
    return named;
}

QList<QUuid> visibleOrder(const QList<PatientSection>& sections)
{
    QList<QUuid> order;
    for (const PatientSection& section : sections) {
        for (const Patient& patient : section.patients)
            order.append(patient.id);
    }
    return order;
}

QList<PatientListRow> rows(const QList<PatientSection>& sections, const QStringList& collapsedGroups)
{
    QList<PatientListRow> rows;
    for (const PatientSection& section : sections) {
        const bool collapsed = collapsedGroups.contains(section.name);
        for (const Patient& patient : section.patients) {
            rows.append(
                {patient.id, patient.displayName.value_or(patient.code), section.name, collapsed, patient.code});
            // One hidden row is enough to carry the section's header.
            if (collapsed)
                break;
        }
    }
    return rows;
}

std::optional<QUuid> stepped(const QList<PatientListRow>& rows, const std::optional<QUuid>& from, int steps)
{
    QList<QUuid> shown;
    for (const PatientListRow& row : rows) {
        if (!row.hidden)
            shown.append(row.id);
    }
    // Also guards the clamp below, whose upper bound would be -1 for an empty list.
    if (shown.isEmpty())
        return std::nullopt;
    const qsizetype at = from ? shown.indexOf(*from) : -1;
    // With three shown rows and an unlisted patient, one step down gives -1 + 1 = 0, the first
    // row, and one step up gives 3 - 1 = 2, the last. A patient in a hidden row counts as unlisted
    // too.
    const qsizetype start = at >= 0 ? at : (steps > 0 ? -1 : shown.size());
    return shown.at(std::clamp<qsizetype>(start + steps, 0, shown.size() - 1));
}

std::optional<QUuid> startingWith(const QList<PatientListRow>& rows, const QString& prefix)
{
    // Every string starts with the empty one, so without this the first shown row would match.
    if (prefix.isEmpty())
        return std::nullopt;
    const auto match = std::find_if(rows.cbegin(), rows.cend(), [&](const PatientListRow& row) {
        return !row.hidden
               && (row.code.startsWith(prefix, Qt::CaseInsensitive)
                   || row.title.startsWith(prefix, Qt::CaseInsensitive));
    });
    return match != rows.cend() ? std::optional<QUuid>(match->id) : std::nullopt;
}

QSet<QUuid> targetIDs(const QUuid& patient, const QSet<QUuid>& selectedPatientIDs)
{
    if (selectedPatientIDs.contains(patient))
        return selectedPatientIDs;
    return {patient};
}

} // namespace calipra::PatientListing

/*
 * Builds the patient details an export may show, leaving out the name, birth date and notes when
 * anonymising.
 */
#include "Calipra/App/exports/ExportedPatient.h"

#include "Calipra/App/AgeLine.h"
#include "CalipraKit/Records/CalendarDate.h"

namespace calipra {

ExportedPatient ExportedPatient::of(const Patient& patient, bool anonymise, const QDateTime& now)
{
    if (anonymise)
        return {patient.code, std::nullopt, std::nullopt, AgeLine::yearsOnly(patient.dateOfBirth, now), {}, true};
    // The stored birth date is converted only when there is one; without it the field stays empty.
    const std::optional<QDate> born
        = patient.dateOfBirth ? std::optional(CalendarDate::of(*patient.dateOfBirth)) : std::nullopt;
    return {patient.code, patient.displayName, born, AgeLine::of(patient.dateOfBirth, now), patient.notes, false};
}

} // namespace calipra

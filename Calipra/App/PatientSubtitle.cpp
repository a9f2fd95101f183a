/*
 * Collects the parts the patient's record can supply, age first and notes second, and joins them
 * at the end, so that the separator appears only when both are there.
 */
#include "Calipra/App/PatientSubtitle.h"

#include "Calipra/App/AgeLine.h"

#include <QCoreApplication>
#include <QStringList>

namespace calipra::PatientSubtitle {

std::optional<QString> of(const Patient& patient, const QDateTime& now)
{
    QStringList parts;
    if (patient.dateOfBirth) {
        parts.append(
            QCoreApplication::translate("PatientSubtitle", "%1 yrs").arg(AgeLine::yearsOld(*patient.dateOfBirth, now)));
    }
    if (!patient.notes.isEmpty())
        parts.append(QStringLiteral("\U0001F4DD ") + patient.notes);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" · "));
}

} // namespace calipra::PatientSubtitle

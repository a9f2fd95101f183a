#pragma once

#include "CalipraKit/Records/Patient.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The line under a patient's name in the detail header, for example "14 yrs · 📝 Class II".
namespace calipra::PatientSubtitle {

// The age at now when there is a date of birth and the notes as stored when there are any,
// joined by " · "; none with neither.
[[nodiscard]] std::optional<QString> of(const Patient& patient, const QDateTime& now);

} // namespace calipra::PatientSubtitle

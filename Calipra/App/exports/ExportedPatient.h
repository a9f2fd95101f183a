#pragma once

// Before the record: moc cannot parse the <compare> its timestamps include unless Qt's headers
// brought it in first.
#include <QDateTime>

#include "CalipraKit/Records/Patient.h"

#include <QDate>
#include <QString>

#include <optional>

namespace calipra {

// What an export may tell of its patient. An anonymised export knows the code and the age in
// years alone: a file that hides the eyes must not name the person either.
struct ExportedPatient {
    QString code;
    std::optional<QString> displayName;
    std::optional<QDate> dateOfBirth;
    // For example "DOB 12 Mar 2010 · 15 yrs", or only "15 yrs" when anonymised.
    std::optional<QString> ageLine;
    QString notes;
    bool anonymised = false;

    [[nodiscard]] static ExportedPatient of(const Patient& patient, bool anonymise, const QDateTime& now);
};

} // namespace calipra

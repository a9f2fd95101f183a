#pragma once

#include "CalipraKit/Records/Patient.h"

#include <QList>
#include <QString>

namespace calipra {

// One group of the patient list; the empty name stands for the patients in no group.
struct PatientSection {
    QString name;
    QList<Patient> patients;

    bool operator==(const PatientSection&) const = default;
};

} // namespace calipra

#pragma once

#include "Calipra/App/values/RecordValues.h"

#include <QQmlEngine>

namespace calipra {

// The record values the controllers hand out, as QML value types of this module, so that views
// read their fields and hand photos back to the controllers as they are.
struct PhotoValueForeign {
    Q_GADGET
    QML_FOREIGN(calipra::PhotoValue)
    QML_VALUE_TYPE(photoValue)
};

struct SeriesValueForeign {
    Q_GADGET
    QML_FOREIGN(calipra::SeriesValue)
    QML_VALUE_TYPE(seriesValue)
};

struct PatientValueForeign {
    Q_GADGET
    QML_FOREIGN(calipra::PatientValue)
    QML_VALUE_TYPE(patientValue)
};

struct ClinicValueForeign {
    Q_GADGET
    QML_FOREIGN(calipra::ClinicValue)
    QML_VALUE_TYPE(clinicValue)
};

} // namespace calipra

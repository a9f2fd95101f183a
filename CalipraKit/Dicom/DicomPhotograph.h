#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace calipra::Dicom {

// One photo of a stage as a DICOM file carries it. Only what is here goes into the file: the
// patient is known by the code and, when there is one, the display name.
struct DicomPhotograph {
    // A baseline JPEG, put into the file byte for byte.
    QByteArray jpeg;
    ABOSlot slot;
    QString patientCode;
    // Empty when the patient has none.
    QString patientName;
    // The stage is the study; each stage is one series of it.
    QString stage;
    QString studyUid;
    QString seriesUid;
    int seriesNumber = 1;
    int instanceNumber = 1;
    // The photo shows a crop, turn or drawing the camera did not take.
    bool edited = false;
    std::optional<QDate> acquired;
};

} // namespace calipra::Dicom

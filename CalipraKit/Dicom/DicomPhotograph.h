#pragma once

#include "CalipraKit/Slots/ABOSlot.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace calipra::Dicom {

// One photo of a stage as a DICOM file carries it. Only what is here goes into the file: the
// patient is known by the code and, when there is one and it may be told, the display name.
struct DicomPhotograph {
    // A baseline JPEG, put into the file byte for byte.
    QByteArray jpeg;
    ABOSlot slot;
    QString patientCode;
    // Empty when the patient has none. An anonymised file names the patient by the code instead.
    QString patientName;
    // Left out when unknown or anonymised.
    std::optional<QDate> birthDate;
    // The name, date of birth and notes were left out and the faces given eye bars, as the
    // confidentiality profile that the file names.
    bool identityRemoved = false;
    // The stage is the study; its photographs are one series of it, and each kind of radiograph
    // another, since a series holds one modality (DicomWriter::seriesNumberOf).
    QString stage;
    QString studyUid;
    QString seriesUid;
    int seriesNumber = 1;
    int instanceNumber = 1;
    // The photo shows a crop, turn or drawing the camera did not take.
    bool edited = false;
    // When the stage's photos came into the library: the study's date and time.
    std::optional<QDateTime> acquired;
};

} // namespace calipra::Dicom

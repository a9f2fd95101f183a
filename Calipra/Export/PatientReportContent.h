#pragma once

#include "Calipra/Export/ReportStage.h"

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

namespace calipra {

// Everything a patient report shows: the cover's identity and branding, then one page per stage.
struct PatientReportContent {
    QString patientCode;
    std::optional<QString> displayName;
    std::optional<QString> ageLine; // for example "DOB 12 Mar 2010 · 15 yrs"
    QString notes;
    QList<ReportStage> stages;
    // Empty when branding is off or no clinic is active.
    QString clinicName;
    std::optional<QImage> logo;
};

} // namespace calipra

#pragma once

#include "CalipraKit/Records/Timestamp.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace calipra {

struct Patient {
    QUuid id;
    QString code;
    std::optional<QString> displayName;
    Timestamp createdAt;
    QString notes;
    std::optional<Timestamp> dateOfBirth;
    // Empty means the patient is in no group.
    QString group;
    std::optional<Timestamp> deletedAt;
    // Absent for patients from before clinics existed.
    std::optional<QUuid> clinicID;

    bool operator==(const Patient&) const = default;
};

} // namespace calipra

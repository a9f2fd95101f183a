#pragma once

#include "CalipraKit/Records/Timestamp.h"

#include <QString>
#include <QTypeInfo>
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

// Every member may be moved in memory as its bytes (Qt's strings, identifiers and numbers, in
// optionals that hold no pointer to themselves), so a list of many patients grows by reallocating.
Q_DECLARE_TYPEINFO(calipra::Patient, Q_RELOCATABLE_TYPE);

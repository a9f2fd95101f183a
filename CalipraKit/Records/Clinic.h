/*
 * Holds one clinic's identity, name and creation time, compared field by field.
 */
#pragma once

#include "CalipraKit/Records/Timestamp.h"

#include <QString>
#include <QUuid>

namespace calipra {

struct Clinic {
    QUuid id;
    QString name;
    Timestamp createdAt;

    bool operator==(const Clinic&) const = default;
};

} // namespace calipra

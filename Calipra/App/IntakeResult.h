#pragma once

#include "CalipraKit/Records/PhotoRecord.h"

#include <QString>

#include <optional>

namespace calipra {

// What became of one photo brought into the library: its record, or why there is none.
struct IntakeResult {
    std::optional<PhotoRecord> record;
    // Why the library could not take a photo that read well ("The disk is full."); empty when the
    // photo itself could not be read.
    QString writeFailure;
};

} // namespace calipra

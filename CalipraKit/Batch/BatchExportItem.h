#pragma once

#include "CalipraKit/Records/Series.h"
#include "CalipraKit/Records/SeriesStage.h"

#include <QString>

namespace calipra {

// One file of a batch export: a series and the names its file is built from.
struct BatchExportItem {
    QString patientCode;
    SeriesStage stage;
    Series series;

    bool operator==(const BatchExportItem&) const = default;
};

} // namespace calipra

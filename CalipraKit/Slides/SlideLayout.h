#pragma once

#include "CalipraKit/Records/Series.h"
#include "CalipraKit/Slides/SlideSpec.h"

#include <QList>
#include <QString>

namespace calipra::SlideLayout {

// One slide per filled slot, radiographs included, in catalogue order; unsorted photos get none.
[[nodiscard]] QList<SlideSpec> slides(const Series& series, const QString& patientCode);

} // namespace calipra::SlideLayout

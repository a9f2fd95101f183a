#pragma once

#include "CalipraKit/Records/Series.h"

#include <QStringList>

// The photo files a series refers to.
namespace calipra::SeriesFiles {

[[nodiscard]] QStringList fileRefs(const Series& series);
// The files `before` referred to and `after` does not.
[[nodiscard]] QStringList dropped(const Series& before, const Series& after);

} // namespace calipra::SeriesFiles

#pragma once

#include "CalipraKit/Quality/QualityReport.h"
#include "CalipraKit/Records/AnnotationStroke.h"
#include "CalipraKit/Records/PhotoRecord.h"

#include <QVariantList>
#include <QVariantMap>

#include <optional>

// Photo values coming back from QML and scripts, in the form RecordVariants gives them out.
namespace calipra::PhotoVariants {

// A photo map as `series` holds it; none when a field is missing or of the wrong type.
[[nodiscard]] std::optional<PhotoRecord> photo(const QVariantMap& map);
// Stroke maps of `colorHex`, `width` and `points` (maps of `x` and `y`); none when one does not read.
[[nodiscard]] std::optional<QList<AnnotationStroke>> strokes(const QVariantList& list);
// The report's fields with `hasIssue` and the translated `summary`.
[[nodiscard]] QVariantMap quality(const QualityReport& report);

} // namespace calipra::PhotoVariants

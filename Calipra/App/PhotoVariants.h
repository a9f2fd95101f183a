#pragma once

#include "CalipraKit/Quality/QualityReport.h"
#include "CalipraKit/Records/AnnotationStroke.h"

#include <QVariantList>
#include <QVariantMap>

#include <optional>

// Photo edits coming back from QML and scripts, and quality reports going out to them.
namespace calipra::PhotoVariants {

// Stroke maps of `colorHex`, `width` and `points` (maps of `x` and `y`); none when one does not read.
[[nodiscard]] std::optional<QList<AnnotationStroke>> strokes(const QVariantList& list);
// The report's fields with `hasIssue`, the translated `summary` and `issues`: a map per issue
// found, in the summary's order, of its `kind` (blurry, dark, overexposed) and its own `summary`.
[[nodiscard]] QVariantMap quality(const QualityReport& report);

} // namespace calipra::PhotoVariants

#pragma once

#include "CalipraKit/Quality/QualityReport.h"
#include "CalipraKit/Records/PhotoRecord.h"

#include <QImage>
#include <QString>

#include <optional>

// The pictures and checks the views ask for, made from a stored photo file. They never decode more
// than they need, hold no state and run on any thread.
namespace calipra::PhotoImages {

// The finished photo from the full-size file, annotations drawn in when asked; none when unreadable.
[[nodiscard]] std::optional<QImage> display(const QString& storedPath, const PhotoRecord& photo,
                                            bool includeAnnotations);
// The finished photo with its annotations from a decode of at most maxPixel on the longer side.
[[nodiscard]] std::optional<QImage> thumbnail(const QString& storedPath, const PhotoRecord& photo, int maxPixel);
// Blur, darkness and overexposure at the application's thresholds.
[[nodiscard]] std::optional<QualityReport> quality(const QString& storedPath);

} // namespace calipra::PhotoImages

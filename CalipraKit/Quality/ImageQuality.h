#pragma once

#include "CalipraKit/Quality/QualityReport.h"

#include <QImage>
#include <QSize>

namespace calipra::ImageQuality {

// The thresholds the application assesses its photos with. The blur threshold lies between the
// least sharp of a set of real, sharp intraoral photos (2.8) and the sharpest of them blurred
// by a Gaussian of 2 pixels (2.1).
inline constexpr double kBlurThreshold = 2.4;
inline constexpr double kDarkThreshold = 0.16;
inline constexpr double kBrightThreshold = 0.93;
// The longest side the measurement works at; decoding a photo at this size is enough.
inline constexpr int kMaxPixelSize = 1024;

// The size an image is measured at: shrunk to kMaxPixelSize on its longer side, never
// enlarged, and at least 2 x 2.
[[nodiscard]] QSize workingSize(QSize imageSize);

// Measures sharpness and brightness at the working size and flags each value beyond its
// threshold (strict comparisons); a dark or overexposed image is not also called blurry. Never fails: an image that
// cannot be measured gets sharpness 0, brightness 0.5 and no flag, so that it shows no warning. Pure; any thread.
[[nodiscard]] QualityReport assess(const QImage& image, double blurThreshold, double darkThreshold,
                                   double brightThreshold);

} // namespace calipra::ImageQuality

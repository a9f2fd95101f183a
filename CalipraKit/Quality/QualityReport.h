#pragma once

#include <QString>

namespace calipra {

// A quick technical verdict on one photo; advisory only.
struct QualityReport {
    // Variance of the 4-neighbour Laplacian of the grey image smoothed by a 3 x 3 binomial
    // kernel, in grey levels squared; light noise does not raise it, a soft focus lowers it.
    double sharpness = 0.0;
    // Mean grey level, 0 (black) to 1 (white).
    double brightness = 0.0;
    bool isBlurry = false;
    bool isDark = false;
    bool isBright = false;

    [[nodiscard]] bool hasIssue() const { return isBlurry || isDark || isBright; }
    // The sentence the photo's warning shows, through the application's translations;
    // empty when there is no issue.
    [[nodiscard]] QString summary() const;

    bool operator==(const QualityReport&) const = default;
};

} // namespace calipra

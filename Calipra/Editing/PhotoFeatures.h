#pragma once

#include "Calipra/Editing/SlotScores.h"

#include <QImage>

#include <vector>

namespace calipra {

// A compact description of a photo, for finding the practice's filed photos most like it: the layout
// of its colours on a coarse grid, the directions of its edges in a few regions, and what the cold
// start made of it. The views of one practice repeat their framing, lighting and retractors from
// patient to patient, and the cold start errs alike on photos taken alike (a mirrored buccal view
// looks like the other side's), so near examples correct it.
struct PhotoFeatures {
    std::vector<float> values;

    // Empty for a null image.
    [[nodiscard]] static PhotoFeatures of(const QImage& image, const SlotScores& coldStart);
    // How unlike two photos look: 0 for the same photo; features of different lengths are infinitely apart.
    [[nodiscard]] double distanceTo(const PhotoFeatures& other) const;

    static constexpr int kLength = 8 * 6 * 3 + 4 * 3 * 8 + 10;

    friend bool operator==(const PhotoFeatures&, const PhotoFeatures&) = default;
};

} // namespace calipra

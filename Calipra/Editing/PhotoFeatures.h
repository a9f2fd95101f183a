#pragma once

#include "Calipra/Editing/SlotScores.h"

#include <QImage>

#include <vector>

namespace calipra {

// What a practice's photos of one view have in common from patient to patient, whoever sits in the
// chair: the directions of the edges (retractors, the arch's outline, the bite line) on a coarse and a
// fine grid, the colours in a perceptual space over the whole photo and its middle, how the teeth lie
// (the measures the cold start reads), and the cold start's own scores, which err alike on photos
// taken alike. Raw values: the learner standardises them over the practice's photos.
struct PhotoFeatures {
    std::vector<float> values;

    // Empty for a null image.
    [[nodiscard]] static PhotoFeatures of(const QImage& image, const SlotScores& coldStart);

    // Where each part starts, and the whole length.
    static constexpr int kDirections = 9;
    static constexpr int kCoarseCells = 4 * 3;
    static constexpr int kFineCells = 8 * 6;
    static constexpr int kColourStatistics = 2 * 6;
    static constexpr int kToothMeasures = 7;
    static constexpr int kToothMeasuresStart = (kCoarseCells + kFineCells) * kDirections + kColourStatistics;
    // Within the tooth measures: which side the front teeth are on, −1 left to +1 right.
    static constexpr int kFrontSide = kToothMeasuresStart + 3;
    static constexpr int kLength = kToothMeasuresStart + kToothMeasures + 10;

    friend bool operator==(const PhotoFeatures&, const PhotoFeatures&) = default;
};

} // namespace calipra

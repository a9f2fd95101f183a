/*
 * Turns a photo of any size into one flat vector in which a position means the same for every
 * photo. The photo is squeezed to a small copy whose pixels are converted once to L*a*b*; helpers
 * then derive edge histograms, colour statistics and tooth measures from that copy, and the
 * caller's scores come last. Each helper adds its block at the end of the same vector, so the
 * order of the calls is the layout that the offsets in PhotoFeatures describe.
 */
#include "Calipra/Editing/PhotoFeatures.h"

#include "Calipra/Editing/IntraoralMeasures.h"
#include "Calipra/Editing/ToothMap.h"
#include "Calipra/Editing/internal/LabColour.h"

#include <array>
#include <cmath>
#include <numbers>

namespace calipra {

namespace {

// Both grids are read from one 128 × 96 copy: the coarse one sees the framing, the fine one the
// outline of the arch and the retractors.
constexpr int copyWidth = 128;
// Both grids divide the copy evenly: 4 × 3 gives cells of 32 pixels a side, 8 × 6 cells of 16.
constexpr int copyHeight = 96;
// The middle whose colours are summed apart: the palate, tongue or bite.
const QRect middle(copyWidth / 4, copyHeight / 4, copyWidth / 2, copyHeight / 2);

// Histograms of gradient directions (modulo a half turn) weighted by magnitude, per cell of a
// columns × rows grid, each cell scaled to unit length so that contrast and exposure cancel.
void addOrientedGradients(std::vector<float>& values, const std::vector<float>& grey, int columns, int rows)
{
    const auto first = values.size();
    values.resize(first + std::size_t(columns * rows * PhotoFeatures::kDirections), 0.0f);
    const auto at = [&](int x, int y) { return double(grey[std::size_t(y * copyWidth + x)]); };
    // The outermost pixels are left out because each difference needs a neighbour on both sides.
    for (int y = 1; y < copyHeight - 1; ++y) {
        for (int x = 1; x < copyWidth - 1; ++x) {
            const double dx = at(x + 1, y) - at(x - 1, y);
            const double dy = at(x, y + 1) - at(x, y - 1);
            double angle = std::atan2(dy, dx);
            if (angle < 0)
                angle += std::numbers::pi;
            // The angle can be exactly π, as when dx is negative and dy is 0. The product is then
            // 9, which would land in the next cell's bins or past the end, so it is held at 8.
            const int direction
                = std::min(PhotoFeatures::kDirections - 1, int(angle / std::numbers::pi * PhotoFeatures::kDirections));
            // Multiplying before the integer division keeps the fraction: on the 8 × 6 grid, x =
            // 100 and y = 50 give column 6 and row 3, so cell 30.
            const int cell = (y * rows / copyHeight) * columns + x * columns / copyWidth;
            values[first + std::size_t(cell * PhotoFeatures::kDirections + direction)] += float(std::hypot(dx, dy));
        }
    }
    for (std::size_t cell = first; cell < values.size(); cell += PhotoFeatures::kDirections) {
        double sum = 0;
        for (int bin = 0; bin < PhotoFeatures::kDirections; ++bin)
            sum += double(values[cell + std::size_t(bin)]) * values[cell + std::size_t(bin)];
        // A cell without any gradient stays all zero instead of dividing by zero.
        const double scale = sum > 0 ? 1.0 / std::sqrt(sum) : 0.0;
        for (int bin = 0; bin < PhotoFeatures::kDirections; ++bin)
            values[cell + std::size_t(bin)] = float(values[cell + std::size_t(bin)] * scale);
    }
}

// Mean and spread of L*, a* and b* in a region.
void addColourStatistics(std::vector<float>& values, const std::vector<std::array<double, 3>>& lab, const QRect& region)
{
    std::array<double, 3> sum{}, squares{};
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const auto& colour = lab[std::size_t(y * copyWidth + x)];
            for (std::size_t channel = 0; channel < 3; ++channel) {
                sum[channel] += colour[channel];
                squares[channel] += colour[channel] * colour[channel];
            }
            ++count;
        }
    }
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const double mean = sum[channel] / count;
        values.push_back(float(mean));
        // Rounding can leave the variance of an even region slightly below zero, and its root
        // would be NaN.
        values.push_back(float(std::sqrt(std::max(0.0, squares[channel] / count - mean * mean))));
    }
}

// The order is part of the layout: frontSide must stay fourth, where kFrontSide points.
void addToothMeasures(std::vector<float>& values, const QImage& copy)
{
    const IntraoralMeasures measures = IntraoralMeasures::of(ToothMap(copy));
    for (const double measure : {measures.toothShare, measures.archCurvature, measures.middleTeeth, measures.frontSide,
                                 measures.biteGap, measures.innerLightness, measures.innerRedness})
        values.push_back(float(measure));
}

// Written in the order of photoSlots(), for which kLength sets aside ten places.
void addColdStart(std::vector<float>& values, const SlotScores& coldStart)
{
    for (const ABOSlot slot : ABOSlots::photoSlots())
        values.push_back(float(coldStart.value(slot)));
}

} // namespace

PhotoFeatures PhotoFeatures::of(const QImage& image, const SlotScores& coldStart)
{
    PhotoFeatures features;
    if (image.isNull())
        return features;
    // The aspect ratio is given up so that every photo fills the same pixel indices; RGB32 lets
    // the rows be read as QRgb.
    const QImage copy = image.scaled(copyWidth, copyHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    std::vector<float> grey;
    std::vector<std::array<double, 3>> lab;
    grey.reserve(std::size_t(copyWidth * copyHeight));
    lab.reserve(grey.capacity());
    for (int y = 0; y < copyHeight; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(copy.constScanLine(y));
        for (int x = 0; x < copyWidth; ++x) {
            lab.push_back(LabColour::of(row[x]));
            grey.push_back(float(lab.back()[0]));
        }
    }
    // The two grids take 108 and 432 values and the colours 12, so the tooth measures start at
    // 552, which is kToothMeasuresStart.
    features.values.reserve(kLength);
    addOrientedGradients(features.values, grey, 4, 3);
    addOrientedGradients(features.values, grey, 8, 6);
    addColourStatistics(features.values, lab, copy.rect());
    addColourStatistics(features.values, lab, middle);
    addToothMeasures(features.values, copy);
    addColdStart(features.values, coldStart);
    return features;
}

} // namespace calipra

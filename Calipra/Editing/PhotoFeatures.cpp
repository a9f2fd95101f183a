/*
 * Turns a photo into one flat vector of three blocks in a fixed order: 144 mean colours, 96 edge
 * strengths, then the cold start's slot scores. One 64 × 48 copy feeds the first two, and each
 * helper appends its block to the same vector. Colours and edges are each scaled to unit length;
 * the scores go in as they are. Distances pair the values by position, so vectors built with
 * different block layouts cannot be compared.
 */
#include "Calipra/Editing/PhotoFeatures.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace calipra {

namespace {

// The colour layout: mean colour of each cell of an 8 × 6 grid.
constexpr int layoutColumns = 8;
constexpr int layoutRows = 6;
// The edges: a histogram of 8 directions (modulo a half turn) in each cell of a 4 × 3 grid. Both are
// measured on a 64 × 48 copy.
constexpr int edgeColumns = 4;
constexpr int edgeRows = 3;
constexpr int directions = 8;
constexpr int edgeWidth = 64;
constexpr int edgeHeight = 48;

void normalise(std::vector<float>::iterator first, std::vector<float>::iterator last)
{
    double sum = 0;
    for (auto value = first; value != last; ++value)
        sum += double(*value) * *value;
    // An all-black photo gives zero colours and a plain one zero edges; such a block stays zero,
    // since dividing by its length would spread NaN into the distances.
    if (sum <= 0)
        return;
    const double scale = 1.0 / std::sqrt(sum);
    for (auto value = first; value != last; ++value)
        *value = float(*value * scale);
}

// The mean colour of each grid cell, from the small copy.
void addColourLayout(std::vector<float>& values, const QImage& small)
{
    // Both divisions give exactly 8 pixels; a grid that left a remainder would ignore pixels at
    // the right or bottom.
    const int cellWidth = edgeWidth / layoutColumns;
    const int cellHeight = edgeHeight / layoutRows;
    for (int cellY = 0; cellY < layoutRows; ++cellY) {
        for (int cellX = 0; cellX < layoutColumns; ++cellX) {
            double red = 0, green = 0, blue = 0;
            for (int y = cellY * cellHeight; y < (cellY + 1) * cellHeight; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(small.constScanLine(y));
                for (int x = cellX * cellWidth; x < (cellX + 1) * cellWidth; ++x) {
                    red += qRed(row[x]);
                    green += qGreen(row[x]);
                    blue += qBlue(row[x]);
                }
            }
            const double scale = 1.0 / (255.0 * cellWidth * cellHeight);
            values.push_back(float(red * scale));
            values.push_back(float(green * scale));
            values.push_back(float(blue * scale));
        }
    }
}

void addEdgeDirections(std::vector<float>& values, const QImage& small)
{
    const QImage grey = small.convertToFormat(QImage::Format_Grayscale8);
    // The returned iterator is valid even if the vector grew, but appending again before normalise
    // below could invalidate it.
    const auto first = values.insert(values.end(), std::size_t(edgeColumns * edgeRows * directions), 0.0f);
    const auto at = [&](int x, int y) { return double(grey.constScanLine(y)[x]); };
    // The outermost pixels are skipped because each difference needs a neighbour on both sides.
    for (int y = 1; y < edgeHeight - 1; ++y) {
        for (int x = 1; x < edgeWidth - 1; ++x) {
            const double dx = at(x + 1, y) - at(x - 1, y);
            const double dy = at(x, y + 1) - at(x, y - 1);
            const double magnitude = std::hypot(dx, dy);
            double angle = std::atan2(dy, dx);
            if (angle < 0)
                angle += std::numbers::pi;
            // A gradient of (0, -100) has angle -π/2, becomes π/2 and lands in direction 4, as (0,
            // 100) does. An angle of exactly π gives 8, which min brings back to 7, inside the
            // cell's block.
            const int direction = std::min(directions - 1, int(angle / std::numbers::pi * directions));
            // Integer division picks the cell: x = 40, y = 20 gives row 1, column 2, so cell 1 * 4
            // + 2 = 6.
            const int cell = (y * edgeRows / edgeHeight) * edgeColumns + x * edgeColumns / edgeWidth;
            *(first + cell * directions + direction) += float(magnitude);
        }
    }
    normalise(first, values.end());
}

void addColdStart(std::vector<float>& values, const SlotScores& coldStart)
{
    // A slot without a score adds 0, so later slots keep their positions.
    for (const ABOSlot slot : ABOSlots::photoSlots())
        values.push_back(float(coldStart.value(slot)));
}

} // namespace

PhotoFeatures PhotoFeatures::of(const QImage& image, const SlotScores& coldStart)
{
    PhotoFeatures features;
    if (image.isNull())
        return features;
    // One small copy serves both the colour grid and the edges.
    const QImage small = image.scaled(edgeWidth, edgeHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    features.values.reserve(kLength);
    // Colours go first and alone: the normalise call below takes the whole vector.
    addColourLayout(features.values, small);
    // Both parts weigh alike: the colours' layout has unit length too.
    normalise(features.values.begin(), features.values.end());
    addEdgeDirections(features.values, small);
    addColdStart(features.values, coldStart);
    return features;
}

double PhotoFeatures::distanceTo(const PhotoFeatures& other) const
{
    if (values.size() != other.values.size() || values.empty())
        return std::numeric_limits<double>::infinity();
    double sum = 0;
    for (std::size_t index = 0; index < values.size(); ++index) {
        const double difference = double(values[index]) - other.values[index];
        sum += difference * difference;
    }
    return std::sqrt(sum);
}

} // namespace calipra

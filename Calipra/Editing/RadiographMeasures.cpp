#include "Calipra/Editing/RadiographMeasures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace calipra {

namespace {

// The measures need only the layout of the greys: a small copy serves, and keeps scoring cheap.
constexpr int measuredSide = 96;
constexpr double darkLevel = 0.25;
constexpr double brightLevel = 0.6;
// The border is the outer eighth of the frame on every side.
constexpr double borderShare = 0.125;

double correlation(const std::vector<double>& a, const std::vector<double>& b)
{
    const auto count = double(a.size());
    double meanA = 0, meanB = 0;
    for (std::size_t index = 0; index < a.size(); ++index) {
        meanA += a[index];
        meanB += b[index];
    }
    meanA /= count;
    meanB /= count;
    double covariance = 0, varianceA = 0, varianceB = 0;
    for (std::size_t index = 0; index < a.size(); ++index) {
        covariance += (a[index] - meanA) * (b[index] - meanB);
        varianceA += (a[index] - meanA) * (a[index] - meanA);
        varianceB += (b[index] - meanB) * (b[index] - meanB);
    }
    return varianceA > 0 && varianceB > 0 ? covariance / std::sqrt(varianceA * varianceB) : 0.0;
}

} // namespace

RadiographMeasures RadiographMeasures::of(const QImage& image)
{
    RadiographMeasures measures;
    if (image.isNull())
        return measures;
    measures.aspect = double(image.width()) / image.height();
    const QImage small = image.scaled(measuredSide, measuredSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    std::vector<double> grey(std::size_t(measuredSide * measuredSide));
    std::vector<double> mirrored(grey.size());
    double colour = 0, sum = 0, squares = 0, border = 0, centre = 0;
    int dark = 0, bright = 0, borderCount = 0, centreCount = 0;
    const int borderWidth = int(measuredSide * borderShare);
    for (int y = 0; y < measuredSide; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(small.constScanLine(y));
        for (int x = 0; x < measuredSide; ++x) {
            const QRgb pixel = row[x];
            const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            colour += (high - low) / 255.0;
            const double value = qGray(pixel) / 255.0;
            grey[std::size_t(y * measuredSide + x)] = value;
            mirrored[std::size_t(y * measuredSide + measuredSide - 1 - x)] = value;
            sum += value;
            squares += value * value;
            dark += value < darkLevel ? 1 : 0;
            bright += value > brightLevel ? 1 : 0;
            const bool onBorder = std::min({x, y, measuredSide - 1 - x, measuredSide - 1 - y}) < borderWidth;
            (onBorder ? border : centre) += value;
            ++(onBorder ? borderCount : centreCount);
        }
    }
    const double count = double(grey.size());
    const double mean = sum / count;
    measures.colourfulness = colour / count;
    measures.darkShare = dark / count;
    measures.brightShare = bright / count;
    measures.toneSpread = std::sqrt(std::max(0.0, squares / count - mean * mean));
    measures.centreLift = centre / centreCount - border / borderCount;
    measures.mirrorSymmetry = correlation(grey, mirrored);
    return measures;
}

} // namespace calipra

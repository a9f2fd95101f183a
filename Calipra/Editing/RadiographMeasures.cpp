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

// The spine lies below the skull's base: the lower part of the frame, from a little above its middle.
constexpr double spineTop = 0.4;
// A band is bright against its column: above the middle between its darker and brighter levels, for a
// couple of rows at least, so that the film's grain makes none.
constexpr double bandDarkQuantile = 0.2;
constexpr double bandBrightQuantile = 0.9;
constexpr int bandRows = 2;
constexpr double bandContrast = 0.1;
// Columns are read three at a time, so that a spine laid a little crooked still stacks.
constexpr int bandColumns = 3;

int brightBands(const std::vector<double>& grey, int column)
{
    const int top = int(spineTop * measuredSide);
    std::vector<double> profile;
    for (int y = top; y < measuredSide; ++y) {
        double sum = 0;
        for (int x = column; x < column + bandColumns; ++x)
            sum += grey[std::size_t(y * measuredSide + x)];
        profile.push_back(sum / bandColumns);
    }
    std::vector<double> sorted = profile;
    std::sort(sorted.begin(), sorted.end());
    const double dark = sorted[std::size_t(bandDarkQuantile * double(sorted.size() - 1))];
    const double bright = sorted[std::size_t(bandBrightQuantile * double(sorted.size() - 1))];
    const double level = (dark + bright) / 2;
    if (bright - dark < bandContrast)
        return 0;
    int bands = 0;
    int run = 0;
    for (const double value : profile) {
        run = value > level ? run + 1 : 0;
        bands += run == bandRows ? 1 : 0;
    }
    return bands;
}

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
    for (int column = 0; column + bandColumns <= measuredSide; ++column)
        measures.stackedBands = std::max(measures.stackedBands, brightBands(grey, column));
    return measures;
}

} // namespace calipra

#include "Calipra/Editing/IntraoralMeasures.h"

#include "Calipra/Editing/internal/LabColour.h"

#include <QPointF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace calipra {

namespace {

// Columns near the photo's edges show retractors and lips more often than teeth.
constexpr double edgeMargin = 0.08;
// The middle of the photo, where an occlusal view shows the palate or tongue and the others teeth: a
// little below the centre, where a buccal or frontal view shows the bite, and its mirror image above,
// so that the measure reads the same on a photo stored upside down.
const QRectF middle(0.3, 0.35, 0.4, 0.4);
const QRectF middleMirrored(0.3, 0.25, 0.4, 0.4);
// A hand-held camera turns the arch by up to about this much.
constexpr double cameraTurn = 15.0 * std::numbers::pi / 180.0;
// The thirds compared for the front side, and the middle columns searched for the bite gap.
constexpr double sideWidth = 1.0 / 3;
constexpr double gapColumnsLeft = 0.4;
constexpr double gapColumnsWidth = 0.2;
// A row of the middle columns belongs to the teeth above this share of tooth pixels, to the gap below
// the lower one.
constexpr double toothRow = 0.5;
constexpr double gapRow = 0.2;
// A row crosses the inside of the arch where its outermost teeth lie this far apart; pixels this close
// to a tooth are gum rather than palate or tongue.
constexpr double innerSpan = 0.3;
constexpr int gumPixels = 2;

// Weighted least squares fit of y = a·u² + b·u + c; returns a.
double quadraticCoefficient(const std::vector<std::array<double, 3>>& points)
{
    // Normal equations over the powers of u.
    std::array<double, 5> powers{};
    std::array<double, 3> moments{};
    for (const auto& [u, y, weight] : points) {
        double power = weight;
        for (int exponent = 0; exponent < 5; ++exponent) {
            powers[std::size_t(exponent)] += power;
            if (exponent < 3)
                moments[std::size_t(exponent)] += power * y;
            power *= u;
        }
    }
    // Solve [p4 p3 p2; p3 p2 p1; p2 p1 p0]·(a b c) = (m2 m1 m0) by Cramer's rule.
    const auto det = [](double a, double b, double c, double d, double e, double f, double g, double h, double i) {
        return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    };
    const auto& p = powers;
    const auto& m = moments;
    const double whole = det(p[4], p[3], p[2], p[3], p[2], p[1], p[2], p[1], p[0]);
    if (std::abs(whole) < 1e-12)
        return 0.0;
    return det(m[2], p[3], p[2], m[1], p[2], p[1], m[0], p[1], p[0]) / whole;
}

// The fit of the teeth's middle row, in a frame turned by `angle` about the photo's centre.
double archCurvatureTurnedBy(const ToothMap& map, double angle)
{
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    const int first = int(edgeMargin * map.width());
    const int last = map.width() - first;
    std::vector<double> rows(std::size_t(map.width()), 0.0);
    std::vector<int> teeth(std::size_t(map.width()), 0);
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
            if (!map.isTooth(x, y))
                continue;
            const double dx = x + 0.5 - map.width() / 2.0;
            const double dy = y + 0.5 - map.height() / 2.0;
            const int column = int(std::floor(cosine * dx + sine * dy + map.width() / 2.0));
            if (column < first || column >= last)
                continue;
            rows[std::size_t(column)] += -sine * dx + cosine * dy + map.height() / 2.0;
            ++teeth[std::size_t(column)];
        }
    }
    std::vector<std::array<double, 3>> columns;
    for (int x = first; x < last; ++x) {
        if (teeth[std::size_t(x)] < 2)
            continue;
        const double u = 2.0 * (x + 0.5) / map.width() - 1.0;
        // Rows count downwards: where the middle of the arch lies higher than its ends they grow
        // towards the ends, which bends the fit positively.
        columns.push_back(
            {u, rows[std::size_t(x)] / teeth[std::size_t(x)] / map.height(), double(teeth[std::size_t(x)])});
    }
    return quadraticCoefficient(columns);
}

// The bend along the teeth's principal axis, which turns with the camera; a camera is turned by a
// little at most, so a tall arch's axis is not taken for a quarter turn.
double measureArchCurvature(const ToothMap& map)
{
    double sumX = 0, sumY = 0, sumXX = 0, sumYY = 0, sumXY = 0;
    int teeth = 0;
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
            if (map.isTooth(x, y)) {
                sumX += x;
                sumY += y;
                sumXX += double(x) * x;
                sumYY += double(y) * y;
                sumXY += double(x) * y;
                ++teeth;
            }
        }
    }
    if (teeth == 0)
        return 0.0;
    const double varianceX = sumXX / teeth - (sumX / teeth) * (sumX / teeth);
    const double varianceY = sumYY / teeth - (sumY / teeth) * (sumY / teeth);
    const double covariance = sumXY / teeth - (sumX / teeth) * (sumY / teeth);
    const double axis = 0.5 * std::atan2(2 * covariance, varianceX - varianceY);
    return archCurvatureTurnedBy(map, std::clamp(axis, -cameraTurn, cameraTurn));
}

// The rows of the dentition: from the first to the last row in which the middle columns show teeth.
std::pair<int, int> dentitionRows(const ToothMap& map)
{
    const int first = int(gapColumnsLeft * map.width());
    const int end = int((gapColumnsLeft + gapColumnsWidth) * map.width());
    int top = map.height();
    int bottom = -1;
    for (int y = 0; y < map.height(); ++y) {
        for (int x = first; x < end; ++x) {
            if (map.isTooth(x, y)) {
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    return {top, bottom};
}

// Tooth pixels weighted by their brightness in a band of columns, within the dentition's rows.
double litTeeth(const ToothMap& map, double left, double width, std::pair<int, int> rows)
{
    const int first = int(left * map.width());
    const int end = int((left + width) * map.width());
    double sum = 0;
    for (int y = rows.first; y <= rows.second; ++y) {
        for (int x = first; x < end; ++x)
            sum += map.isTooth(x, y) ? map.brightness(x, y) : 0.0;
    }
    return sum;
}

double measureFrontSide(const ToothMap& map)
{
    const std::pair<int, int> rows = dentitionRows(map);
    const double left = litTeeth(map, edgeMargin, sideWidth, rows);
    const double right = litTeeth(map, 1.0 - edgeMargin - sideWidth, sideWidth, rows);
    return left + right > 0 ? (right - left) / (right + left) : 0.0;
}

double measureBiteGap(const ToothMap& map)
{
    const int first = int(gapColumnsLeft * map.width());
    const int end = int((gapColumnsLeft + gapColumnsWidth) * map.width());
    std::vector<double> rows;
    for (int y = 0; y < map.height(); ++y) {
        int teeth = 0;
        for (int x = first; x < end; ++x)
            teeth += map.isTooth(x, y) ? 1 : 0;
        rows.push_back(double(teeth) / std::max(1, end - first));
    }
    const auto top = std::find_if(rows.cbegin(), rows.cend(), [](double share) { return share > toothRow; });
    const auto bottom = std::find_if(rows.crbegin(), rows.crend(), [](double share) { return share > toothRow; });
    if (top == rows.cend())
        return 0.0;
    const auto topIndex = top - rows.cbegin();
    const auto bottomIndex = rows.crend() - bottom - 1;
    int longestGap = 0;
    int gap = 0;
    for (auto y = topIndex; y <= bottomIndex; ++y) {
        gap = rows[std::size_t(y)] < gapRow ? gap + 1 : 0;
        longestGap = std::max(longestGap, gap);
    }
    return double(longestGap) / double(bottomIndex - topIndex + 1);
}

struct Inside {
    double lightness = 0.0;
    double redness = 0.0;
};

bool nearTooth(const ToothMap& map, int x, int y)
{
    for (int dx = -gumPixels; dx <= gumPixels; ++dx) {
        const int near = x + dx;
        if (near >= 0 && near < map.width() && map.isTooth(near, y))
            return true;
    }
    return false;
}

Inside measureInside(const ToothMap& map)
{
    double toothLightness = 0;
    int teeth = 0;
    double lightness = 0, red = 0;
    int inside = 0;
    for (int y = 0; y < map.height(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < map.width(); ++x) {
            if (map.isTooth(x, y)) {
                first = first < 0 ? x : first;
                last = x;
                toothLightness += LabColour::of(map.colour(x, y))[0];
                ++teeth;
            }
        }
        if (first < 0 || last - first < innerSpan * map.width())
            continue;
        for (int x = first + 1; x < last; ++x) {
            if (map.isTooth(x, y) || nearTooth(map, x, y))
                continue;
            const auto lab = LabColour::of(map.colour(x, y));
            lightness += lab[0];
            red += lab[1];
            ++inside;
        }
    }
    if (inside == 0 || teeth == 0 || lightness <= 0)
        return {};
    return {(lightness / inside) / (toothLightness / teeth), red / lightness};
}

} // namespace

IntraoralMeasures IntraoralMeasures::of(const ToothMap& map)
{
    if (map.isEmpty())
        return {};
    IntraoralMeasures measures;
    measures.toothShare = map.toothShare(QRectF(0, 0, 1, 1));
    measures.archCurvature = measureArchCurvature(map);
    measures.middleTeeth = measures.toothShare > 0
                               ? std::max(map.toothShare(middle), map.toothShare(middleMirrored)) / measures.toothShare
                               : 0.0;
    measures.frontSide = measureFrontSide(map);
    measures.biteGap = measureBiteGap(map);
    const Inside inside = measureInside(map);
    measures.innerLightness = inside.lightness;
    measures.innerRedness = inside.redness;
    return measures;
}

} // namespace calipra

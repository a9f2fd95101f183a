#include "Calipra/Editing/ToothMap.h"

#include "Calipra/Editing/internal/PaleColour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace calipra {

namespace {

constexpr int histogramBins = 64;
// Whiteness below this is never enamel, however dark the photo: it keeps a dim photo's lips out.
constexpr double minimumToothWhiteness = 0.35;

// Gloves, gauze and the white of a retractor have less colour than enamel, which is a little yellow.
constexpr double colourlessSaturation = 0.15;

// Otsu's threshold: the split of the histogram that best separates its two populations, here the
// pale teeth from the red and dark parts of a mouth, whatever the white balance and exposure.
double otsuThreshold(const std::array<int, histogramBins>& histogram, int total)
{
    double sumAll = 0;
    for (int bin = 0; bin < histogramBins; ++bin)
        sumAll += bin * double(histogram[std::size_t(bin)]);
    double sumBelow = 0;
    int countBelow = 0;
    double bestSpread = -1;
    int bestBin = 0;
    for (int bin = 0; bin < histogramBins; ++bin) {
        countBelow += histogram[std::size_t(bin)];
        sumBelow += bin * double(histogram[std::size_t(bin)]);
        const int countAbove = total - countBelow;
        if (countBelow == 0 || countAbove == 0)
            continue;
        const double meanBelow = sumBelow / countBelow;
        const double meanAbove = (sumAll - sumBelow) / countAbove;
        const double spread = double(countBelow) * countAbove * (meanBelow - meanAbove) * (meanBelow - meanAbove);
        if (spread > bestSpread) {
            bestSpread = spread;
            bestBin = bin;
        }
    }
    return (bestBin + 1.0) / histogramBins;
}

} // namespace

ToothMap::ToothMap(const QImage& image)
{
    if (image.isNull())
        return;
    m_width = kWidth;
    m_height = std::max(1, int(std::lround(double(kWidth) * image.height() / image.width())));
    const QImage small = image.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    std::vector<float> white;
    std::vector<bool> colourless;
    white.reserve(std::size_t(m_width * m_height));
    colourless.reserve(white.capacity());
    m_brightness.reserve(white.capacity());
    m_colour.reserve(white.capacity());
    std::array<int, histogramBins> histogram{};
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(small.constScanLine(y));
        for (int x = 0; x < m_width; ++x) {
            white.push_back(float(PaleColour::whiteness(row[x])));
            colourless.push_back(PaleColour::saturation(row[x]) < colourlessSaturation);
            m_brightness.push_back(float(qGray(row[x]) / 255.0));
            m_colour.push_back(row[x]);
            ++histogram[std::size_t(std::min(histogramBins - 1, int(white.back() * histogramBins)))];
        }
    }
    const double threshold = std::max(minimumToothWhiteness, otsuThreshold(histogram, m_width * m_height));
    m_tooth.reserve(white.size());
    for (const float value : white)
        m_tooth.push_back(value >= threshold);
    clearBorderConnected(colourless);
}

// Teeth lie inside the mouth, framed by lips and gums; colourless pale areas that reach the photo's edge
// are the gloves, cheek retractors, gauze or background around it.
void ToothMap::clearBorderConnected(const std::vector<bool>& colourless)
{
    std::vector<std::pair<int, int>> pending;
    const auto visit = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height && isTooth(x, y)
            && colourless[std::size_t(y * m_width + x)]) {
            m_tooth[std::size_t(y * m_width + x)] = false;
            pending.emplace_back(x, y);
        }
    };
    for (int x = 0; x < m_width; ++x) {
        visit(x, 0);
        visit(x, m_height - 1);
    }
    for (int y = 0; y < m_height; ++y) {
        visit(0, y);
        visit(m_width - 1, y);
    }
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        visit(x - 1, y);
        visit(x + 1, y);
        visit(x, y - 1);
        visit(x, y + 1);
    }
}

double ToothMap::toothShare(const QRectF& region) const
{
    if (isEmpty())
        return 0.0;
    const int left = std::clamp(int(region.left() * m_width), 0, m_width);
    const int right = std::clamp(int(std::ceil(region.right() * m_width)), left, m_width);
    const int top = std::clamp(int(region.top() * m_height), 0, m_height);
    const int bottom = std::clamp(int(std::ceil(region.bottom() * m_height)), top, m_height);
    int teeth = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            teeth += isTooth(x, y) ? 1 : 0;
    }
    const int area = (right - left) * (bottom - top);
    return area > 0 ? double(teeth) / area : 0.0;
}

} // namespace calipra

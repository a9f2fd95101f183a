#include "CalipraKit/Quality/ImageQuality.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace calipra::ImageQuality {
namespace {

constexpr QualityReport kUnmeasured{0.0, 0.5, false, false, false};

// The working image in one of the layouts the measurement reads: grey bytes, or 32-bit
// pixels whose premultiplied values are the colour as drawn over black.
QImage workingImage(const QImage& image, QSize size)
{
    QImage working = image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    switch (working.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return working;
    default:
        return working.convertToFormat(working.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                 : QImage::Format_RGB32);
    }
}

// ITU-R BT.601 luma in 8-bit fixed point; the weights sum to 256, so grey stays exact.
void lumaRow(const QRgb* pixels, int width, uchar* grey)
{
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = pixels[x];
        grey[x] = static_cast<uchar>((77 * qRed(pixel) + 150 * qGreen(pixel) + 29 * qBlue(pixel) + 128) >> 8);
    }
}

std::int64_t rowSum(const uchar* row, int width)
{
    return std::accumulate(row, row + width, std::int64_t{0});
}

// One row of the grey image smoothed by the 3 x 3 binomial kernel, in sixteenths of a grey
// level: enough to take sensor noise out of the Laplacian, too little to soften a real edge.
// The first and last columns are left out.
void denoisedRow(const uchar* above, const uchar* row, const uchar* below, int width, int* denoised)
{
    for (int x = 1; x < width - 1; ++x) {
        const auto column = [&](int at) { return above[at] + 2 * row[at] + below[at]; };
        denoised[x] = column(x - 1) + 2 * column(x) + column(x + 1);
    }
}

// The sum and the sum of squares of the 4-neighbour Laplacian over the denoised row's
// columns 2 to width - 3.
struct LaplacianSums {
    std::int64_t sum = 0;
    std::int64_t squares = 0;
    std::int64_t count = 0;
};

void addLaplacianRow(const int* above, const int* row, const int* below, int width, LaplacianSums& sums)
{
    std::int64_t sum = 0;
    std::int64_t squares = 0;
    for (int x = 2; x < width - 2; ++x) {
        const std::int64_t laplacian = 4 * row[x] - row[x - 1] - row[x + 1] - above[x] - below[x];
        sum += laplacian;
        squares += laplacian * laplacian;
    }
    sums.sum += sum;
    sums.squares += squares;
    sums.count += width - 4;
}

// Keeps the last three rows of a sequence in a ring, for the 3 x 3 steps.
template <typename Value> class RowRing {
public:
    explicit RowRing(int width)
        : m_width(static_cast<std::size_t>(width))
        , m_rows(3 * m_width)
    {
    }

    Value* row(int y) { return m_rows.data() + static_cast<std::size_t>(y % 3) * m_width; }

private:
    std::size_t m_width;
    std::vector<Value> m_rows;
};

// Hands out grey rows in order. Grey images are read in place; others are converted into a
// ring of three rows, all the Laplacian needs at once.
class GreyRows {
public:
    explicit GreyRows(const QImage& image)
        : m_image(image)
        , m_ring(image.format() == QImage::Format_Grayscale8 ? 0 : image.width())
    {
    }

    const uchar* row(int y)
    {
        if (m_image.format() == QImage::Format_Grayscale8)
            return m_image.constScanLine(y);
        uchar* grey = m_ring.row(y);
        lumaRow(reinterpret_cast<const QRgb*>(m_image.constScanLine(y)), m_image.width(), grey);
        return grey;
    }

private:
    const QImage& m_image;
    RowRing<uchar> m_ring;
};

} // namespace

QSize workingSize(QSize imageSize)
{
    const int longer = std::max(imageSize.width(), imageSize.height());
    const double scale = longer > kMaxPixelSize ? static_cast<double>(kMaxPixelSize) / longer : 1.0;
    return QSize(std::max(2, static_cast<int>(scale * imageSize.width())),
                 std::max(2, static_cast<int>(scale * imageSize.height())));
}

QualityReport assess(const QImage& image, double blurThreshold, double darkThreshold, double brightThreshold)
{
    if (image.isNull())
        return kUnmeasured;
    const QSize size = workingSize(image.size());
    const QImage working = workingImage(image, size);
    if (working.isNull() || working.size() != size)
        return kUnmeasured;

    const int width = size.width();
    const int height = size.height();
    GreyRows rows(working);
    RowRing<int> denoised(width);
    LaplacianSums laplacian;
    std::int64_t greyTotal = 0;
    const uchar* above = nullptr;
    const uchar* current = rows.row(0);
    greyTotal += rowSum(current, width);
    for (int y = 0; y < height; ++y) {
        const uchar* below = y + 1 < height ? rows.row(y + 1) : nullptr;
        if (below != nullptr)
            greyTotal += rowSum(below, width);
        if (above != nullptr && below != nullptr) {
            denoisedRow(above, current, below, width, denoised.row(y));
            if (y >= 3 && width > 4)
                addLaplacianRow(denoised.row(y - 2), denoised.row(y - 1), denoised.row(y), width, laplacian);
        }
        above = current;
        current = below;
    }

    const double brightness = static_cast<double>(greyTotal) / (static_cast<double>(width) * height) / 255.0;
    double sharpness = 0.0;
    if (laplacian.count > 0) {
        const double count = static_cast<double>(laplacian.count);
        const double mean = static_cast<double>(laplacian.sum) / count;
        // Back from sixteenths to grey levels, squared.
        sharpness = (static_cast<double>(laplacian.squares) / count - mean * mean) / 256.0;
    }
    const bool isDark = brightness < darkThreshold;
    const bool isBright = brightness > brightThreshold;
    // Without light there is no detail to measure: a dark or burnt-out photo is flagged for its
    // exposure, not also as blurred.
    const bool isBlurry = sharpness < blurThreshold && !isDark && !isBright;
    return QualityReport{sharpness, brightness, isBlurry, isDark, isBright};
}

} // namespace calipra::ImageQuality

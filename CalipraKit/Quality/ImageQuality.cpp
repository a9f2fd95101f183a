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

// Sum of |4p - left - right - above - below| over the interior pixels of one row.
std::int64_t laplacianRowSum(const uchar* above, const uchar* row, const uchar* below, int width)
{
    int total = 0;
    for (int x = 1; x < width - 1; ++x)
        total += std::abs(4 * row[x] - row[x - 1] - row[x + 1] - above[x] - below[x]);
    return total;
}

// Hands out grey rows in order. Grey images are read in place; others are converted into a
// ring of three rows, all the Laplacian needs at once.
class GreyRows {
public:
    explicit GreyRows(const QImage& image)
        : m_image(image)
        , m_width(image.width())
    {
        if (image.format() != QImage::Format_Grayscale8)
            m_ring.resize(3 * static_cast<std::size_t>(m_width));
    }

    const uchar* row(int y)
    {
        if (m_ring.empty())
            return m_image.constScanLine(y);
        uchar* grey = m_ring.data() + static_cast<std::size_t>(y % 3) * static_cast<std::size_t>(m_width);
        lumaRow(reinterpret_cast<const QRgb*>(m_image.constScanLine(y)), m_width, grey);
        return grey;
    }

private:
    const QImage& m_image;
    int m_width;
    std::vector<uchar> m_ring;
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
    std::int64_t greyTotal = 0;
    std::int64_t laplacianTotal = 0;
    const uchar* above = nullptr;
    const uchar* current = rows.row(0);
    greyTotal += rowSum(current, width);
    for (int y = 0; y < height; ++y) {
        const uchar* below = y + 1 < height ? rows.row(y + 1) : nullptr;
        if (below != nullptr)
            greyTotal += rowSum(below, width);
        if (above != nullptr && below != nullptr)
            laplacianTotal += laplacianRowSum(above, current, below, width);
        above = current;
        current = below;
    }

    const double brightness = static_cast<double>(greyTotal) / (static_cast<double>(width) * height) / 255.0;
    const std::int64_t interiorCount = static_cast<std::int64_t>(width - 2) * (height - 2);
    const double sharpness
        = interiorCount > 0 ? static_cast<double>(laplacianTotal) / static_cast<double>(interiorCount) : 0.0;
    const bool isBlurry = sharpness < blurThreshold;
    const bool isDark = brightness < darkThreshold;
    const bool isBright = brightness > brightThreshold;
    return QualityReport{sharpness, brightness, isBlurry, isDark, isBright};
}

} // namespace calipra::ImageQuality

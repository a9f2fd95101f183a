#pragma once

#include <QImage>
#include <QSize>

#include <algorithm>

namespace calipra::ImageCodec {

[[nodiscard]] inline bool fitsWithin(const QSize& size, int maxPixelSize)
{
    return std::max(size.width(), size.height()) <= maxPixelSize;
}

// The size with the same aspect whose longest side is maxPixelSize, never below one pixel.
[[nodiscard]] inline QSize downsampledSize(const QSize& size, int maxPixelSize)
{
    return size.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The image itself when it fits, otherwise a smooth resample of it.
[[nodiscard]] inline QImage fittedWithin(const QImage& image, int maxPixelSize)
{
    if (fitsWithin(image.size(), maxPixelSize))
        return image;
    return image.scaled(downsampledSize(image.size(), maxPixelSize), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace calipra::ImageCodec

#pragma once

#include <QSize>
#include <QtGlobal>

namespace calipra::ImageCodec {

// Above any clinical camera. Every decoder refuses a file declaring more pixels before it
// allocates anything for it, whatever size it is asked to decode at: a progressive JPEG holds
// the coefficients of the whole image in memory even for a 1/8-scale decode.
inline constexpr qint64 kMaximumPixelCount = 150'000'000;

[[nodiscard]] inline bool exceedsPixelLimit(qint64 width, qint64 height)
{
    return width * height > kMaximumPixelCount;
}

[[nodiscard]] inline bool exceedsPixelLimit(const QSize& size)
{
    return exceedsPixelLimit(size.width(), size.height());
}

} // namespace calipra::ImageCodec

#pragma once

#include <QImage>

#include <cstdlib>

namespace calipra::testing {

// The mean difference of two images of one size, in levels of 0–255 over every channel.
inline double meanAbsoluteDifference(const QImage& a, const QImage& b)
{
    const QImage first = a.convertToFormat(QImage::Format_RGB888);
    const QImage second = b.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int y = 0; y < first.height(); ++y) {
        const uchar* p = first.constScanLine(y);
        const uchar* q = second.constScanLine(y);
        for (int i = 0; i < first.width() * 3; ++i)
            sum += std::abs(p[i] - q[i]);
    }
    return sum / (static_cast<double>(first.width()) * first.height() * 3);
}

} // namespace calipra::testing

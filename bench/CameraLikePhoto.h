#pragma once

#include <QImage>
#include <QRandomGenerator>
#include <QtGlobal>

namespace calipra::bench {

// A 4000 x 3000 picture with gradients, edges and sensor-like noise, so that as a JPEG it carries
// about as much detail as a 12-megapixel camera photo. The lifts tint it, to tell photos apart.
inline QImage cameraLikePhoto(quint32 seed, int greenLift = 30, int blueLift = 0)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator noise(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = static_cast<int>(noise.bounded(24)) - 12;
            const int tile = ((x / 250) + (y / 250)) % 2 == 0 ? 40 : 0;
            row[x] = qRgb(qBound(0, x * 200 / 4000 + tile + grain, 255),
                qBound(0, y * 180 / 3000 + grain + greenLift, 255),
                qBound(0, 120 - tile + grain + blueLift, 255));
        }
    }
    return image;
}

} // namespace calipra::bench

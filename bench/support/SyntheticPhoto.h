#pragma once

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>

// A 12-megapixel test picture with what makes photographs costly to code: smooth shading,
// fine texture, hard edges and sensor noise. Flat colour would make every codec look fast.
namespace calipra::bench::SyntheticPhoto {

inline QImage make(int width = 4000, int height = 3000)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t state = 0x9E3779B9U;
    const auto noise = [&state]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<int>(state % 13) - 6;
    };
    const double cx = width * 0.55;
    const double cy = height * 0.45;
    const double radius = height * 0.3;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double dx = x - cx;
            const double dy = y - cy;
            const bool inside = dx * dx + dy * dy < radius * radius;
            const double shade = 0.5 + 0.5 * std::sin(x * 0.0021 + y * 0.0013);
            const double texture
                = 18.0 * std::sin(x * 0.37) * std::cos(y * 0.29) + 9.0 * std::sin((x + y) * 0.11);
            const double base = inside ? 170.0 + 40.0 * shade : 60.0 + 120.0 * shade;
            const auto channel = [&](double offset) {
                return std::clamp(static_cast<int>(base + offset + texture) + noise(), 0, 255);
            };
            line[x] = qRgb(channel(inside ? 30.0 : -10.0), channel(inside ? -20.0 : 5.0),
                channel(inside ? -40.0 : 20.0));
        }
    }
    return image;
}

// The smallest EXIF block that says "turn 90 degrees clockwise to show" (orientation 6),
// inserted after the JFIF header (or the start-of-image marker) as a camera would write it.
inline QByteArray withOrientationTag6(const QByteArray& jpeg)
{
    static const char segment[] = "\xFF\xE1\x00\x22" // APP1, 34 bytes after the marker
                                  "Exif\x00\x00" // EXIF header
                                  "MM\x00\x2A\x00\x00\x00\x08" // big-endian TIFF header, IFD at 8
                                  "\x00\x01" // one entry
                                  "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00" // Orientation = 6
                                  "\x00\x00\x00\x00"; // no next IFD
    qsizetype insertAt = 2;
    if (jpeg.size() > 6 && static_cast<unsigned char>(jpeg[2]) == 0xFF
        && static_cast<unsigned char>(jpeg[3]) == 0xE0)
        insertAt += 2 + static_cast<unsigned char>(jpeg[4]) * 256 + static_cast<unsigned char>(jpeg[5]);
    return jpeg.left(insertAt) + QByteArray(segment, sizeof(segment) - 1) + jpeg.mid(insertAt);
}

} // namespace calipra::bench::SyntheticPhoto

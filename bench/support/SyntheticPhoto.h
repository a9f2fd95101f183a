#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

// 12-megapixel test pictures with what makes photographs costly to code: smooth shading, fine
// texture, hard edges and sensor noise, so that as a JPEG at quality 92 one takes about as many
// bytes as a camera photo. Flat colour would make every codec look fast. The same seed and tint
// give the same pixels on every run.
namespace calipra::bench::SyntheticPhoto {

inline constexpr QSize kCameraSize{4000, 3000};

// Added to every pixel's channels, to tell photos apart.
struct Tint {
    int red = 0;
    int green = 0;
    int blue = 0;
};

inline QImage make(std::uint32_t seed, Tint tint = {})
{
    const int width = kCameraSize.width();
    const int height = kCameraSize.height();
    QImage image(kCameraSize, QImage::Format_RGB32);
    // The texture is a column wave times a row wave plus a diagonal one, tabulated to spare three
    // sines per pixel.
    std::vector<double> columnWave(width);
    for (int x = 0; x < width; ++x)
        columnWave[x] = 18.0 * std::sin(x * 0.37);
    std::vector<double> diagonalWave(width + height);
    for (int d = 0; d < width + height; ++d)
        diagonalWave[d] = 9.0 * std::sin(d * 0.11);
    // The standard fixes mt19937's sequence, so the grain is the same with every library.
    std::mt19937 grain(seed);
    const auto noise = [&grain] { return static_cast<int>(grain() % 21) - 10; };
    const double cx = width * 0.55;
    const double cy = height * 0.45;
    const double radius = height * 0.3;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double rowWave = std::cos(y * 0.29);
        for (int x = 0; x < width; ++x) {
            const double dx = x - cx;
            const double dy = y - cy;
            const bool inside = dx * dx + dy * dy < radius * radius;
            const double shade = 0.5 + 0.5 * std::sin(x * 0.0021 + y * 0.0013);
            const double texture = columnWave[x] * rowWave + diagonalWave[x + y];
            const double base = inside ? 170.0 + 40.0 * shade : 60.0 + 120.0 * shade;
            const auto channel = [&](double offset, int lift) {
                return std::clamp(static_cast<int>(base + offset + texture) + lift + noise(), 0, 255);
            };
            // One after another: the order of a call's arguments is up to the compiler.
            const int red = channel(inside ? 30.0 : -10.0, tint.red);
            const int green = channel(inside ? -20.0 : 5.0, tint.green);
            const int blue = channel(inside ? -40.0 : 20.0, tint.blue);
            line[x] = qRgb(red, green, blue);
        }
    }
    return image;
}

// The photo with a waist-up portrait (from Debian's python3-skimage) filling its height in the
// middle, so that a face is found in it; a null image when the portrait is not installed.
inline QImage withPortrait(QImage photo)
{
    static const QImage portrait(QStringLiteral("/usr/lib/python3/dist-packages/skimage/data/astronaut.png"));
    if (portrait.isNull())
        return {};
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect((photo.width() - photo.height()) / 2, 0, photo.height(), photo.height()), portrait);
    painter.end();
    return photo;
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
    if (jpeg.size() > 6 && static_cast<unsigned char>(jpeg[2]) == 0xFF && static_cast<unsigned char>(jpeg[3]) == 0xE0)
        insertAt += 2 + static_cast<unsigned char>(jpeg[4]) * 256 + static_cast<unsigned char>(jpeg[5]);
    return jpeg.left(insertAt) + QByteArray(segment, sizeof(segment) - 1) + jpeg.mid(insertAt);
}

} // namespace calipra::bench::SyntheticPhoto

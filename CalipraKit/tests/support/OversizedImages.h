#pragma once

#include "CalipraKit/tests/support/TestImages.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <QSize>
#include <QtEndian>

#include <array>
#include <cstdint>

// Tiny files whose headers declare enormous images, as a hostile or broken file might: a decoder
// that trusts the header allocates for the declared size before it finds the data missing.
namespace calipra::test::OversizedImages {

inline QByteArray encoded(const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(TestImages::quadrants(16, 16));
    return bytes;
}

// The JPEG with its frame header (SOF0 or SOF2) saying `size`.
inline QByteArray jpegDeclaring(QByteArray jpeg, QSize size)
{
    for (qsizetype at = 2; at + 9 < jpeg.size(); ++at) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (static_cast<unsigned char>(jpeg[at]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            // Marker, length, precision, then height and width, big-endian.
            qToBigEndian(static_cast<quint16>(size.height()), jpeg.data() + at + 5);
            qToBigEndian(static_cast<quint16>(size.width()), jpeg.data() + at + 7);
            return jpeg;
        }
    }
    return {};
}

inline quint32 crc32(const char* data, qsizetype length)
{
    quint32 crc = 0xFFFFFFFFU;
    for (qsizetype i = 0; i < length; ++i) {
        crc ^= static_cast<unsigned char>(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

// The PNG with its IHDR chunk saying `size`, its checksum mended so libpng accepts the header.
inline QByteArray pngDeclaring(QByteArray png, QSize size)
{
    // Signature (8), chunk length (4), "IHDR" (4), then width and height.
    constexpr qsizetype kType = 12;
    constexpr qsizetype kWidth = 16;
    constexpr qsizetype kIhdrBytes = 13;
    qToBigEndian(static_cast<quint32>(size.width()), png.data() + kWidth);
    qToBigEndian(static_cast<quint32>(size.height()), png.data() + kWidth + 4);
    qToBigEndian(crc32(png.constData() + kType, 4 + kIhdrBytes), png.data() + kType + 4 + kIhdrBytes);
    return png;
}

inline QByteArray progressiveJpeg()
{
    return jpegDeclaring(encoded("jpeg", true), QSize(26989, 26725));
}

inline QByteArray baselineJpeg()
{
    return jpegDeclaring(encoded("jpeg"), QSize(20000, 20000));
}

inline QByteArray png()
{
    return pngDeclaring(encoded("png"), QSize(16000, 16000));
}

} // namespace calipra::test::OversizedImages

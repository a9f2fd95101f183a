#pragma once

#include <QByteArray>
#include <QImage>

#include "CalipraKit/tests/support/LibjpegFile.h"

#include <cstring>
#include <optional>

// A JPEG's chroma sampling read from its own frame header, and JPEGs written by libjpeg directly
// at a chosen sampling, so that neither side of a test goes through the codec under test.
namespace calipra::test::JpegSampling {

// Luma's horizontal and vertical factors over those of the colour components.
struct Factors {
    int horizontal;
    int vertical;
    friend bool operator==(const Factors&, const Factors&) = default;
};

// From the first start-of-frame marker; none when the file has no three-component frame or its
// colour components are not each sampled once.
inline std::optional<Factors> factorsOf(const QByteArray& jpeg)
{
    const auto byteAt = [&jpeg](qsizetype index) { return static_cast<unsigned char>(jpeg.at(index)); };
    qsizetype position = 2;
    while (position + 4 <= jpeg.size() && byteAt(position) == 0xFF) {
        const int marker = byteAt(position + 1);
        const qsizetype length = byteAt(position + 2) * 256 + byteAt(position + 3);
        const bool startOfFrame
            = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (position + 19 > jpeg.size() || byteAt(position + 9) != 3)
                return std::nullopt;
            const auto factorsAt = [&](int component) { return byteAt(position + 11 + 3 * component); };
            if (factorsAt(1) != 0x11 || factorsAt(2) != 0x11)
                return std::nullopt;
            return Factors{factorsAt(0) >> 4, factorsAt(0) & 0x0F};
        }
        position += 2 + length;
    }
    return std::nullopt;
}

// The image as libjpeg writes it at quality 90 with luma sampled h × v times the colour.
inline QByteArray encoded(const QImage& source, Factors factors)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    return LibjpegFile::written(
        static_cast<JDIMENSION>(image.width()), static_cast<JDIMENSION>(image.height()), 3, JCS_RGB,
        [&](jpeg_compress_struct& info) {
            jpeg_set_quality(&info, 90, TRUE);
            info.comp_info[0].h_samp_factor = factors.horizontal;
            info.comp_info[0].v_samp_factor = factors.vertical;
        },
        [&](int y, JSAMPLE* row) { std::memcpy(row, image.constScanLine(y), static_cast<size_t>(image.width()) * 3); });
}

} // namespace calipra::test::JpegSampling

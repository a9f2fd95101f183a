#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <optional>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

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
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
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
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    info.comp_info[0].h_samp_factor = factors.horizontal;
    info.comp_info[0].v_samp_factor = factors.vertical;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

} // namespace calipra::test::JpegSampling

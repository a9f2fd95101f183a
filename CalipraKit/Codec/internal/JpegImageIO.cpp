#include "CalipraKit/Codec/internal/JpegImageIO.h"

#include "CalipraKit/Codec/internal/AllocationLimit.h"
#include "CalipraKit/Codec/internal/Libjpeg.h"

#include <QColorSpace>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace calipra::ImageCodec::JpegImageIO {
namespace {

bool readsAsRgb(J_COLOR_SPACE colorSpace)
{
    return colorSpace == JCS_YCbCr || colorSpace == JCS_RGB || colorSpace == JCS_GRAYSCALE;
}

QColorSpace iccColorSpace(jpeg_decompress_struct& info)
{
    JOCTET* profile = nullptr;
    unsigned int length = 0;
    if (!jpeg_read_icc_profile(&info, &profile, &length))
        return {};
    const std::unique_ptr<JOCTET, decltype(&std::free)> owned(profile, &std::free);
    return QColorSpace::fromIccProfile(QByteArray(reinterpret_cast<const char*>(profile), static_cast<qsizetype>(length)));
}

unsigned int reductionFor(JDIMENSION longSide, int minimumLongSide)
{
    constexpr unsigned int kLargestReduction = 8;
    unsigned int reduction = 1;
    while (reduction < kLargestReduction
           && static_cast<qint64>((longSide + 2 * reduction - 1) / (2 * reduction)) >= minimumLongSide)
        reduction *= 2;
    return reduction;
}

// Everything that calls into libjpeg; a fatal error returns here through longjmp (see Libjpeg.h).
bool readPixels(jpeg_decompress_struct& info, Libjpeg::ErrorExit& errors, const QByteArray& data, int minimumLongSide,
                QImage& image)
{
    if (setjmp(errors.escape))
        return false;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !readsAsRgb(info.jpeg_color_space))
        return false;
    info.scale_num = 1;
    info.scale_denom = reductionFor(std::max(info.image_width, info.image_height), minimumLongSide);
    info.out_color_space = Libjpeg::kNativeXrgb;
    jpeg_calc_output_dimensions(&info);
    constexpr qint64 kBytesPerPixel = 4;
    if (qint64(info.output_width) * info.output_height * kBytesPerPixel > qint64(kAllocationLimitMegabytes) * 1024 * 1024)
        return false;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
    if (image.isNull())
        return false;
    image.setColorSpace(iccColorSpace(info));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

std::optional<QImage> decodeReduced(const QByteArray& data, int minimumLongSide)
{
    jpeg_decompress_struct info {};
    Libjpeg::ErrorExit errors;
    Libjpeg::install(errors, info);
    jpeg_create_decompress(&info);
    QImage image;
    const bool read = readPixels(info, errors, data, minimumLongSide, image);
    jpeg_destroy_decompress(&info);
    return read ? std::optional(image) : std::nullopt;
}

} // namespace calipra::ImageCodec::JpegImageIO

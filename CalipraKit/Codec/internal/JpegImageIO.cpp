#include "CalipraKit/Codec/internal/JpegImageIO.h"

#include "CalipraKit/Codec/internal/AllocationLimit.h"

#include <QColorSpace>
#include <QSysInfo>
#include <QtMath>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace calipra::ImageCodec::JpegImageIO {
namespace {

// QImage's 32-bit formats hold one native-endian word a pixel: 0xAARRGGBB.
constexpr J_COLOR_SPACE kNativeXrgb = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// libjpeg reports fatal errors by calling error_exit, which must not return; it leaves through
// longjmp to the function that started the work, which then only cleans up.
struct ErrorExit {
    jpeg_error_mgr manager {};
    std::jmp_buf escape {};
};

[[noreturn]] void leave(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->escape, 1);
}

// Warnings (a truncated file, say) would go to stderr; the caller sees the result instead.
void stayQuiet(j_common_ptr /*info*/) { }

template<typename Info>
void install(ErrorExit& errors, Info& info)
{
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leave;
    errors.manager.output_message = stayQuiet;
}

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

// Everything that can fail inside libjpeg happens here, so that a longjmp out of libjpeg lands
// in a frame holding nothing but references to the caller's objects.
bool readPixels(jpeg_decompress_struct& info, ErrorExit& errors, const QByteArray& data, int minimumLongSide,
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
    info.out_color_space = kNativeXrgb;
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

// The image in a layout libjpeg reads directly, converting only formats it cannot.
struct EncoderInput {
    QImage image;
    J_COLOR_SPACE colorSpace;
    int components;
};

EncoderInput encoderInput(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return { image, kNativeXrgb, 4 };
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return { image, JCS_EXT_RGBX, 4 };
    case QImage::Format_RGB888:
        return { image, JCS_RGB, 3 };
    case QImage::Format_Grayscale8:
        return { image, JCS_GRAYSCALE, 1 };
    default:
        return { image.convertToFormat(QImage::Format_RGB32), kNativeXrgb, 4 };
    }
}

struct EncodedBytes {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    ~EncodedBytes() { std::free(data); }
};

bool writePixels(jpeg_compress_struct& info, ErrorExit& errors, const EncoderInput& input, int quality,
                 EncodedBytes& output)
{
    if (setjmp(errors.escape))
        return false;
    jpeg_mem_dest(&info, &output.data, &output.size);
    info.image_width = static_cast<JDIMENSION>(input.image.width());
    info.image_height = static_cast<JDIMENSION>(input.image.height());
    info.input_components = input.components;
    info.in_color_space = input.colorSpace;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 0, 100), TRUE);
    info.density_unit = 1; // dots per inch
    info.X_density = static_cast<UINT16>(std::max(1, qRound(input.image.dotsPerMeterX() * 0.0254)));
    info.Y_density = static_cast<UINT16>(std::max(1, qRound(input.image.dotsPerMeterY() * 0.0254)));
    jpeg_start_compress(&info, TRUE);
    const QByteArray profile = input.image.colorSpace().iccProfile();
    if (!profile.isEmpty())
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(profile.constData()),
                               static_cast<unsigned int>(profile.size()));
    while (info.next_scanline < info.image_height) {
        // libjpeg only reads the rows it is given.
        auto* row = const_cast<JSAMPROW>(input.image.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

std::optional<QImage> decodeReduced(const QByteArray& data, int minimumLongSide)
{
    jpeg_decompress_struct info {};
    ErrorExit errors;
    install(errors, info);
    jpeg_create_decompress(&info);
    QImage image;
    const bool read = readPixels(info, errors, data, minimumLongSide, image);
    jpeg_destroy_decompress(&info);
    return read ? std::optional(image) : std::nullopt;
}

std::optional<QByteArray> encode(const QImage& image, int quality)
{
    if (image.isNull())
        return std::nullopt;
    const EncoderInput input = encoderInput(image);
    jpeg_compress_struct info {};
    ErrorExit errors;
    install(errors, info);
    jpeg_create_compress(&info);
    EncodedBytes output;
    const bool written = writePixels(info, errors, input, quality, output);
    jpeg_destroy_compress(&info);
    if (!written)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(output.data), static_cast<qsizetype>(output.size));
}

} // namespace calipra::ImageCodec::JpegImageIO

#pragma once

#include "CalipraKit/Codec/ChromaSampling.h"

#include <QByteArray>
#include <QSysInfo>
#include <QtMath>

#include <algorithm>
#include <memory>
#include <type_traits>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

// What the codec's two libjpeg-turbo paths share: the pixel layout of QImage's 32-bit formats and
// the way out of libjpeg on a fatal error.
namespace calipra::ImageCodec::Libjpeg {

// QImage's 32-bit formats hold one native-endian word a pixel: 0xAARRGGBB.
constexpr J_COLOR_SPACE kNativeXrgb = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// libjpeg reports fatal errors by calling error_exit, which must not return; it leaves through
// longjmp to the function that called into libjpeg, which then only cleans up. That function
// must hold nothing but references to objects outside it.
struct ErrorExit {
    jpeg_error_mgr manager{};
    std::jmp_buf escape{};
    // Set by a warning that means pixels were lost and made up by the decoder.
    bool dataLost = false;
};

[[noreturn]] inline void leave(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->escape, 1);
}

// Warnings (a truncated file, say) would go to stderr; the caller sees the result instead.
inline void stayQuiet(j_common_ptr /*info*/)
{
}

// libjpeg carries on past missing or corrupt data, filling the rest of the image with grey. The
// other warnings (an odd JFIF version, a bad ICC marker, padding before a marker) lose nothing.
[[nodiscard]] inline bool losesData(int messageCode)
{
    switch (messageCode) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
        return true;
    default:
        return false;
    }
}

// Level -1 is a warning; higher levels are trace messages.
inline void noteWarning(j_common_ptr info, int level)
{
    if (level < 0 && losesData(info->err->msg_code))
        reinterpret_cast<ErrorExit*>(info->err)->dataLost = true;
}

// JFIF's density field, which counts whole dots per inch.
inline UINT16 dotsPerInch(int dotsPerMeter)
{
    return static_cast<UINT16>(std::clamp(qRound(dotsPerMeter * 0.0254), 1, 65535));
}

// The sampling a camera's file has: luma's factors when both colour components are sampled once
// (all common layouts); 4:2:0 otherwise, and for files that are not three-component colour.
inline ChromaSampling chromaSamplingOf(const jpeg_decompress_struct& info)
{
    const jpeg_component_info* components = info.comp_info;
    if (info.num_components != 3 || info.jpeg_color_space != JCS_YCbCr)
        return {};
    for (int chroma : {1, 2}) {
        if (components[chroma].h_samp_factor != 1 || components[chroma].v_samp_factor != 1)
            return {};
    }
    return {components[0].h_samp_factor, components[0].v_samp_factor};
}

// The ICC profile the file's APP2 markers hold, which jpeg_save_markers must have kept; empty when
// there is none or its pieces do not fit together.
[[nodiscard]] inline QByteArray iccProfileOf(jpeg_decompress_struct& info)
{
    JOCTET* profile = nullptr;
    unsigned int length = 0;
    if (!jpeg_read_icc_profile(&info, &profile, &length))
        return {};
    const std::unique_ptr<JOCTET, decltype(&std::free)> owned(profile, &std::free);
    return QByteArray(reinterpret_cast<const char*>(profile), static_cast<qsizetype>(length));
}

// Starts the file every JPEG of the codec is: baseline JFIF at the quality and chroma sampling,
// with the resolution in dots per inch and the ICC profile when there is one. The image's size
// and layout are set already.
inline void startFile(jpeg_compress_struct& info, int quality, ChromaSampling sampling, int dotsPerMeterX,
                      int dotsPerMeterY, const QByteArray& iccProfile)
{
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 0, 100), TRUE);
    // Grey images have one component, sampled once whatever is asked.
    if (info.num_components == 3) {
        info.comp_info[0].h_samp_factor = std::clamp(sampling.horizontal, 1, MAX_SAMP_FACTOR);
        info.comp_info[0].v_samp_factor = std::clamp(sampling.vertical, 1, MAX_SAMP_FACTOR);
    }
    info.density_unit = 1; // dots per inch
    info.X_density = dotsPerInch(dotsPerMeterX);
    info.Y_density = dotsPerInch(dotsPerMeterY);
    jpeg_start_compress(&info, TRUE);
    if (!iccProfile.isEmpty())
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(iccProfile.constData()),
                               static_cast<unsigned int>(iccProfile.size()));
}

// A compressor's output, into a QByteArray of its own. libjpeg's memory destination hands its
// buffer over only when compression finishes, so one left unfinished by an error or a damaged
// source could be freed neither safely nor at all.
struct ByteArrayDestination {
    // Must come first: libjpeg's callbacks get this object back from a pointer to it.
    jpeg_destination_mgr manager{};
    QByteArray bytes;

    ByteArrayDestination() = default;
    ByteArrayDestination(const ByteArrayDestination&) = delete;
    ByteArrayDestination& operator=(const ByteArrayDestination&) = delete;

    // After jpeg_create_compress, which clears the compressor's destination.
    void attach(jpeg_compress_struct& info)
    {
        manager.init_destination = start;
        manager.empty_output_buffer = grow;
        manager.term_destination = finish;
        info.dest = &manager;
    }

private:
    static ByteArrayDestination& of(j_compress_ptr info)
    {
        return *reinterpret_cast<ByteArrayDestination*>(info->dest);
    }
    static void point(ByteArrayDestination& destination, qsizetype used)
    {
        destination.manager.next_output_byte = reinterpret_cast<JOCTET*>(destination.bytes.data()) + used;
        destination.manager.free_in_buffer = static_cast<size_t>(destination.bytes.size() - used);
    }
    static void start(j_compress_ptr info)
    {
        ByteArrayDestination& destination = of(info);
        destination.bytes.resize(64 * 1024);
        point(destination, 0);
    }
    // Called when the whole buffer is full.
    static boolean grow(j_compress_ptr info)
    {
        ByteArrayDestination& destination = of(info);
        const qsizetype used = destination.bytes.size();
        destination.bytes.resize(2 * used);
        point(destination, used);
        return TRUE;
    }
    static void finish(j_compress_ptr info)
    {
        ByteArrayDestination& destination = of(info);
        destination.bytes.resize(destination.bytes.size() - static_cast<qsizetype>(destination.manager.free_in_buffer));
    }
};
static_assert(std::is_standard_layout_v<ByteArrayDestination>);

template <typename Info> void install(ErrorExit& errors, Info& info)
{
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leave;
    errors.manager.output_message = stayQuiet;
    errors.manager.emit_message = noteWarning;
}

} // namespace calipra::ImageCodec::Libjpeg

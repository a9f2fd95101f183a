/*
 * Reads JPEG data through libjpeg in three ways: into a whole QImage, possibly reduced; row by row
 * straight into a new JPEG; or just the header, for its chroma sampling. The public functions own
 * the libjpeg structs and the buffers and pass them by reference to a helper that calls setjmp, so
 * after a fatal error the helper returns normally and its caller still cleans up. Both pixel paths
 * check the colour space and the pixel limit, then take a share of the decode budget before
 * decompression starts.
 */
#include "CalipraKit/Codec/internal/JpegImageIO.h"

#include "CalipraKit/Codec/DecodeBudget.h"
#include "CalipraKit/Codec/PixelLimit.h"
#include "CalipraKit/Codec/internal/Libjpeg.h"

#include <QColorSpace>

#include <algorithm>

namespace calipra::ImageCodec::JpegImageIO {
namespace {

// Judges the colour space stored in the file, not the output: libjpeg itself converts YCbCr and
// expands grey to the RGB layouts requested below.
bool readsAsRgb(J_COLOR_SPACE colorSpace)
{
    return colorSpace == JCS_YCbCr || colorSpace == JCS_RGB || colorSpace == JCS_GRAYSCALE;
}

// Print workflows write CMYK, which libjpeg gives only as CMYK.
bool readsAsCmyk(J_COLOR_SPACE colorSpace)
{
    return colorSpace == JCS_CMYK || colorSpace == JCS_YCCK;
}

// Adobe's CMYK files store every ink inverted (255 is no ink), as Qt's own reader assumes.
void cmykToRgb(const JSAMPLE* cmyk, JDIMENSION width, bool inverted, QRgb* rgb)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
        // From here 255 means no ink, so multiplying by k darkens: 255, 128, 0 with k 128 gives
        // red 128, green 64 and blue 0.
        const int c = inverted ? cmyk[0] : 255 - cmyk[0];
        const int m = inverted ? cmyk[1] : 255 - cmyk[1];
        const int y = inverted ? cmyk[2] : 255 - cmyk[2];
        const int k = inverted ? cmyk[3] : 255 - cmyk[3];
        rgb[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

QColorSpace iccColorSpace(jpeg_decompress_struct& info)
{
    // Qt warns of an empty profile as of a broken one.
    const QByteArray profile = Libjpeg::iccProfileOf(info);
    return profile.isEmpty() ? QColorSpace() : QColorSpace::fromIccProfile(profile);
}

// As Qt's reader takes it from the JFIF header; other units say nothing about the size.
void setResolution(QImage& image, const jpeg_decompress_struct& info)
{
    constexpr double kCentimetresPerInch = 2.54;
    if (info.density_unit == 1) {
        // The cast drops the fraction: 300 dots per inch is 11811.02 per metre and becomes 11811.
        image.setDotsPerMeterX(static_cast<int>(100.0 * info.X_density / kCentimetresPerInch));
        image.setDotsPerMeterY(static_cast<int>(100.0 * info.Y_density / kCentimetresPerInch));
    } else if (info.density_unit == 2) {
        image.setDotsPerMeterX(100 * info.X_density);
        image.setDotsPerMeterY(100 * info.Y_density);
    }
}

// Doubles the reduction while the next step, rounded up as libjpeg rounds its output size, still
// reaches the minimum. For a long side of 4000 and a minimum of 900 the candidates are 2000, 1000
// and 500, so the result is 4. A file already smaller than the minimum stays at 1.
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
// None when the whole image was read. A CMYK file's rows pass through cmykRow.
// The share of the decode budget lives with the caller, out of reach of longjmp.
std::optional<DecodeProblem> readPixels(jpeg_decompress_struct& info, Libjpeg::ErrorExit& errors,
                                        const QByteArray& data, int minimumLongSide, QImage& image, QByteArray& cmykRow,
                                        std::optional<DecodeBudget::Share>& share)
{
    // A null image means the error came before any row could be stored. Later ones keep the rows
    // decoded so far, which survive the jump because the image belongs to the caller.
    if (setjmp(errors.escape))
        return image.isNull() ? DecodeProblem::notAnImage : DecodeProblem::damaged;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    // Must come before jpeg_read_header, which discards APP2 segments it was not told to save, and
    // the ICC profile with them.
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK
        || !(readsAsRgb(info.jpeg_color_space) || readsAsCmyk(info.jpeg_color_space)))
        return DecodeProblem::notAnImage;
    if (exceedsPixelLimit(info.image_width, info.image_height))
        return DecodeProblem::tooManyPixels;
    // Counted at the full stored size, even when the reduction below makes the image smaller.
    share.emplace(DecodeBudget::shared().take(DecodeBudget::bytesFor(info.image_width, info.image_height)));
    info.scale_num = 1;
    // The scale and output colour space only count if set between reading the header and
    // jpeg_start_decompress, which works out output_width and output_height from them.
    info.scale_denom = reductionFor(std::max(info.image_width, info.image_height), minimumLongSide);
    const bool cmyk = readsAsCmyk(info.jpeg_color_space);
    // The native layout matches Format_RGB32, so those rows are decoded straight into the image.
    info.out_color_space = cmyk ? JCS_CMYK : Libjpeg::kNativeXrgb;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
    if (image.isNull())
        return DecodeProblem::notAnImage;
    // A CMYK profile describes ink values and would not fit the RGB pixels that cmykToRgb writes.
    if (!cmyk)
        image.setColorSpace(iccColorSpace(info));
    setResolution(image, info);
    cmykRow.resize(cmyk ? static_cast<qsizetype>(info.output_width) * 4 : 0);
    while (info.output_scanline < info.output_height) {
        // Fetched before the read, because jpeg_read_scanlines advances output_scanline.
        uchar* pixels = image.scanLine(static_cast<int>(info.output_scanline));
        JSAMPROW row = cmyk ? reinterpret_cast<JSAMPROW>(cmykRow.data()) : pixels;
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk)
            cmykToRgb(row, info.output_width, info.saw_Adobe_marker, reinterpret_cast<QRgb*>(pixels));
    }
    jpeg_finish_decompress(&info);
    // Lost data does not jump, so the image is complete in size and is kept alongside the
    // `damaged` report. Finishing can still read data, hence the check after it.
    return errors.dataLost ? std::optional(DecodeProblem::damaged) : std::nullopt;
}

// Both ends of a re-encoding; one error manager serves both, and `encoding` says which of them a
// fatal error came from.
struct Reencoding {
    Reencoding()
    {
        // The error manager has to be in place before creation, which reports through it; the
        // destination is attached afterwards because creation clears the struct's other fields.
        Libjpeg::install(errors, in);
        Libjpeg::install(errors, out);
        jpeg_create_decompress(&in);
        jpeg_create_compress(&out);
        destination.attach(out);
    }
    // The libjpeg structs point at members of this same object, so a copy would refer back to the
    // original.
    Reencoding(const Reencoding&) = delete;
    Reencoding& operator=(const Reencoding&) = delete;
    ~Reencoding()
    {
        jpeg_destroy_decompress(&in);
        jpeg_destroy_compress(&out);
    }

    jpeg_decompress_struct in{};
    jpeg_compress_struct out{};
    Libjpeg::ErrorExit errors;
    Libjpeg::ByteArrayDestination destination;
    // What the decoded image would carry, kept here, out of reach of longjmp.
    struct Facts {
        // Horizontal resolution in the width, vertical in the height.
        QSize dotsPerMeter;
        QByteArray iccProfile;
    } image;
    // Does the job of the null image in readPixels: it separates `notAnImage` from `damaged`.
    bool started = false;
    bool encoding = false;
    std::optional<DecodeBudget::Share> share;
};

// The resolution and profile the whole-image path gives its image (a new QImage's resolution when
// the file states none), so that both paths write the same file.
Reencoding::Facts imageFacts(jpeg_decompress_struct& in)
{
    // One pixel is enough to run setResolution with the same rounding and defaults as a real
    // image.
    QImage carrier(1, 1, QImage::Format_RGB32);
    setResolution(carrier, in);
    return {QSize(carrier.dotsPerMeterX(), carrier.dotsPerMeterY()), iccColorSpace(in).iccProfile()};
}

// Everything that calls into libjpeg; a fatal error returns here through longjmp (see Libjpeg.h).
Reencoded copyRows(Reencoding& state, const QByteArray& data, int quality, QByteArray& row)
{
    if (setjmp(state.errors.escape)) {
        // An encoder failure says nothing about the file, so it returns neither bytes nor a
        // problem.
        if (state.encoding)
            return {};
        return {std::nullopt, state.started ? DecodeProblem::damaged : DecodeProblem::notAnImage};
    }
    jpeg_decompress_struct& in = state.in;
    jpeg_compress_struct& out = state.out;
    jpeg_mem_src(&in, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_save_markers(&in, JPEG_APP0 + 2, 0xFFFF);
    if (jpeg_read_header(&in, TRUE) != JPEG_HEADER_OK || !readsAsRgb(in.jpeg_color_space))
        return {std::nullopt, DecodeProblem::notAnImage};
    if (exceedsPixelLimit(in.image_width, in.image_height))
        return {std::nullopt, DecodeProblem::tooManyPixels};
    state.share.emplace(DecodeBudget::shared().take(DecodeBudget::bytesFor(in.image_width, in.image_height)));
    // Both sides use three-byte RGB, so one row buffer serves as output and input.
    in.out_color_space = JCS_RGB;
    jpeg_start_decompress(&in);
    state.started = true;

    state.encoding = true;
    out.image_width = in.output_width;
    out.image_height = in.output_height;
    out.input_components = 3;
    out.in_color_space = JCS_RGB;
    // Read while decompression is still open: jpeg_finish_decompress releases the saved markers
    // that hold the profile.
    state.image = imageFacts(in);
    Libjpeg::startFile(out, quality, Libjpeg::chromaSamplingOf(in), state.image.dotsPerMeter.width(),
                       state.image.dotsPerMeter.height(), state.image.iccProfile);

    row.resize(static_cast<qsizetype>(in.output_width) * 3);
    auto* pixels = reinterpret_cast<JSAMPROW>(row.data());
    while (in.output_scanline < in.output_height) {
        // Switched around each call, so that a jump from the middle of the loop is blamed on the
        // right side.
        state.encoding = false;
        jpeg_read_scanlines(&in, &pixels, 1);
        state.encoding = true;
        jpeg_write_scanlines(&out, &pixels, 1);
    }
    state.encoding = false;
    jpeg_finish_decompress(&in);
    // Checked before the new file is finished, so made-up pixels never leave as a result; the
    // compressor left open is destroyed with `state`.
    if (state.errors.dataLost)
        return {std::nullopt, DecodeProblem::damaged};
    state.encoding = true;
    // Writes out what the encoder still holds and the end marker, so the destination's bytes are
    // complete only after this.
    jpeg_finish_compress(&out);
    return {state.destination.bytes, std::nullopt};
}

// Stops after the header, so neither pixel limit nor decode budget is involved, and CMYK files are
// accepted.
std::optional<ChromaSampling> readSampling(jpeg_decompress_struct& info, Libjpeg::ErrorExit& errors,
                                           const QByteArray& data)
{
    if (setjmp(errors.escape))
        return std::nullopt;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return std::nullopt;
    return Libjpeg::chromaSamplingOf(info);
}

} // namespace

std::optional<ChromaSampling> chromaSampling(const QByteArray& data)
{
    jpeg_decompress_struct info{};
    Libjpeg::ErrorExit errors;
    Libjpeg::install(errors, info);
    jpeg_create_decompress(&info);
    const std::optional<ChromaSampling> sampling = readSampling(info, errors, data);
    jpeg_destroy_decompress(&info);
    return sampling;
}

DecodeOutcome decodeReduced(const QByteArray& data, int minimumLongSide)
{
    jpeg_decompress_struct info{};
    Libjpeg::ErrorExit errors;
    Libjpeg::install(errors, info);
    jpeg_create_decompress(&info);
    QImage image;
    QByteArray cmykRow;
    std::optional<DecodeBudget::Share> share;
    const std::optional<DecodeProblem> problem = readPixels(info, errors, data, minimumLongSide, image, cmykRow, share);
    jpeg_destroy_decompress(&info);
    // Only `damaged` comes with an image worth returning; the other problems arise before there
    // are pixels.
    if (problem && problem != DecodeProblem::damaged)
        return DecodeOutcome::refused(*problem);
    return {image, problem};
}

Reencoded reencode(const QByteArray& data, int quality)
{
    Reencoding state;
    QByteArray row;
    // The result is built before `state` is destroyed, and the budget share is held until then.
    return copyRows(state, data, quality, row);
}

} // namespace calipra::ImageCodec::JpegImageIO

#include "CalipraKit/Codec/internal/JpegLossless.h"

#include "CalipraKit/Codec/DecodeBudget.h"
#include "CalipraKit/Codec/PixelLimit.h"
#include "CalipraKit/Codec/internal/Libjpeg.h"

#include <turbojpeg.h>

#include <array>
#include <memory>

namespace calipra::ImageCodec::JpegLossless {
namespace {

// What the transform needs to know before it runs, from the markers alone.
struct Header {
    JDIMENSION width = 0;
    JDIMENSION height = 0;
    // The pixels one block of the file covers: what a turn or mirror moves as a whole.
    JDIMENSION blockWidth = 0;
    JDIMENSION blockHeight = 0;
    QByteArray iccProfile;
};

// Everything that calls into libjpeg; a fatal error returns here through longjmp (see Libjpeg.h).
bool readHeader(jpeg_decompress_struct& info, Libjpeg::ErrorExit& errors, const QByteArray& data, Header& header)
{
    if (setjmp(errors.escape))
        return false;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    header.width = info.image_width;
    header.height = info.image_height;
    header.blockWidth = static_cast<JDIMENSION>(info.max_h_samp_factor * DCTSIZE);
    header.blockHeight = static_cast<JDIMENSION>(info.max_v_samp_factor * DCTSIZE);
    header.iccProfile = Libjpeg::iccProfileOf(info);
    return true;
}

std::optional<Header> headerOf(const QByteArray& data)
{
    jpeg_decompress_struct info{};
    Libjpeg::ErrorExit errors;
    Libjpeg::install(errors, info);
    jpeg_create_decompress(&info);
    Header header;
    const bool read = readHeader(info, errors, data, header);
    jpeg_destroy_decompress(&info);
    return read ? std::optional(header) : std::nullopt;
}

// Reads every block as the transform does, noting whether libjpeg had to make up data.
bool readBlocks(jpeg_decompress_struct& info, Libjpeg::ErrorExit& errors, const QByteArray& data)
{
    if (setjmp(errors.escape))
        return false;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_read_coefficients(&info);
    jpeg_finish_decompress(&info);
    return !errors.dataLost;
}

// turbojpeg says only that some warning came up, and most (an odd JFIF version, padding before
// a marker) lose nothing; libjpeg tells which one it was.
bool isIntact(const QByteArray& data)
{
    jpeg_decompress_struct info{};
    Libjpeg::ErrorExit errors;
    Libjpeg::install(errors, info);
    jpeg_create_decompress(&info);
    const bool intact = readBlocks(info, errors, data);
    jpeg_destroy_decompress(&info);
    return intact;
}

// Indexed by the mirror and then the clockwise turns of a Reorientation.
constexpr std::array<std::array<TJXOP, 4>, 2> kOperations{{
    {TJXOP_NONE, TJXOP_ROT90, TJXOP_ROT180, TJXOP_ROT270},
    {TJXOP_HFLIP, TJXOP_TRANSVERSE, TJXOP_VFLIP, TJXOP_TRANSPOSE},
}};

// Whether the operation moves the last column (row) of blocks to the opposite edge, where a
// partial block cannot go.
bool movesLastColumn(TJXOP operation)
{
    return operation == TJXOP_HFLIP || operation == TJXOP_TRANSVERSE || operation == TJXOP_ROT180
           || operation == TJXOP_ROT270;
}

bool movesLastRow(TJXOP operation)
{
    return operation == TJXOP_VFLIP || operation == TJXOP_TRANSVERSE || operation == TJXOP_ROT180
           || operation == TJXOP_ROT90;
}

bool trimsTooMuch(const Header& header, TJXOP operation)
{
    const JDIMENSION kMost = kMostTrimmedPixels;
    return (movesLastColumn(operation) && header.width % header.blockWidth > kMost)
           || (movesLastRow(operation) && header.height % header.blockHeight > kMost);
}

// After the start of the file and the JFIF header that tjTransform writes first.
qsizetype iccProfilePosition(const QByteArray& jpeg)
{
    constexpr qsizetype kStartOfImage = 2;
    if (jpeg.size() < kStartOfImage + 4 || jpeg.at(2) != '\xFF' || jpeg.at(3) != '\xE0')
        return kStartOfImage;
    const auto length = static_cast<qsizetype>((static_cast<uchar>(jpeg.at(4)) << 8) | static_cast<uchar>(jpeg.at(5)));
    return kStartOfImage + 2 + length;
}

// The profile in APP2 markers as the ICC specification splits it: numbered pieces that each fit
// one marker.
QByteArray iccMarkers(const QByteArray& profile)
{
    constexpr qsizetype kSignatureBytes = 14; // "ICC_PROFILE\0", piece number, piece count
    constexpr qsizetype kMostPerMarker = 65533 - kSignatureBytes;
    const qsizetype pieces = (profile.size() + kMostPerMarker - 1) / kMostPerMarker;
    QByteArray markers;
    for (qsizetype piece = 0; piece < pieces; ++piece) {
        const QByteArray bytes = profile.mid(piece * kMostPerMarker, kMostPerMarker);
        const qsizetype length = 2 + kSignatureBytes + bytes.size();
        markers += "\xFF\xE2";
        markers += static_cast<char>(length >> 8);
        markers += static_cast<char>(length & 0xFF);
        markers += QByteArrayView("ICC_PROFILE\0", 12);
        markers += static_cast<char>(piece + 1);
        markers += static_cast<char>(pieces);
        markers += bytes;
    }
    return markers;
}

struct TransformerDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

struct BufferDeleter {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

} // namespace

Reencoded transformed(const QByteArray& data, Reorientation change)
{
    const std::optional<Header> header = headerOf(data);
    if (!header)
        return {std::nullopt, DecodeProblem::notAnImage};
    if (exceedsPixelLimit(header->width, header->height))
        return {std::nullopt, DecodeProblem::tooManyPixels};
    const TJXOP operation = kOperations[change.mirrors() ? 1 : 0][change.clockwiseTurns()];
    if (trimsTooMuch(*header, operation))
        return {std::nullopt, DecodeProblem::notAnImage};
    // No pixel is decoded, but the transform holds every block's coefficients at once, about as
    // many bytes as the pixels would take.
    const DecodeBudget::Share share
        = DecodeBudget::shared().take(DecodeBudget::bytesFor(header->width, header->height));

    const std::unique_ptr<void, TransformerDeleter> transformer(tjInitTransform());
    if (!transformer)
        return {};
    tjtransform transform{};
    transform.op = operation;
    // Copying no marker drops the ICC profile too; it is put back below.
    transform.options = TJXOPT_TRIM | TJXOPT_COPYNONE;
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    const int failed
        = tjTransform(transformer.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                      static_cast<unsigned long>(data.size()), 1, &output, &outputSize, &transform, TJFLAG_LIMITSCANS);
    const std::unique_ptr<unsigned char, BufferDeleter> owned(output);
    if (failed && (tjGetErrorCode(transformer.get()) != TJERR_WARNING || !output))
        return {std::nullopt, DecodeProblem::notAnImage};
    if (failed && !isIntact(data))
        return {std::nullopt, DecodeProblem::damaged};

    QByteArray result(reinterpret_cast<const char*>(output), static_cast<qsizetype>(outputSize));
    if (!header->iccProfile.isEmpty())
        result.insert(iccProfilePosition(result), iccMarkers(header->iccProfile));
    return {result, std::nullopt};
}

} // namespace calipra::ImageCodec::JpegLossless

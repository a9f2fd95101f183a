#include "CalipraKit/Codec/internal/JpegLossless.h"

#include "CalipraKit/Codec/DecodeBudget.h"
#include "CalipraKit/Codec/PixelLimit.h"
#include "CalipraKit/Codec/internal/JpegImageIO.h"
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
    // A camera's file, whose segments decode the same under a JFIF header of our own.
    bool plainJfif = false;
    UINT8 densityUnit = 0;
    UINT16 densityX = 1;
    UINT16 densityY = 1;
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
    header.plainJfif
        = !info.saw_Adobe_marker && (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_GRAYSCALE);
    if (info.saw_JFIF_marker) {
        header.densityUnit = info.density_unit;
        header.densityX = info.X_density;
        header.densityY = info.Y_density;
    }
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

// What the smallest decode libjpeg offers says of the data: every block is read (only the
// drawing is at an eighth), so one that ends early or is corrupt is found, in less time and memory
// than reading all blocks into memory takes. The decoder takes its own share of the decode budget.
std::optional<DecodeProblem> problemOf(const QByteArray& data)
{
    return JpegImageIO::decodeReduced(data, 1).problem;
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

void appendBigEndian(QByteArray& bytes, int value)
{
    bytes += static_cast<char>((value >> 8) & 0xFF);
    bytes += static_cast<char>(value & 0xFF);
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
        appendBigEndian(markers, static_cast<int>(length));
        markers += QByteArrayView("ICC_PROFILE\0", 12);
        markers += static_cast<char>(piece + 1);
        markers += static_cast<char>(pieces);
        markers += bytes;
    }
    return markers;
}

QByteArray jfifMarker(const Header& header)
{
    QByteArray marker("\xFF\xE0\x00\x10JFIF\x00\x01\x01", 11);
    marker += static_cast<char>(header.densityUnit);
    appendBigEndian(marker, header.densityX);
    appendBigEndian(marker, header.densityY);
    marker += QByteArray(2, '\0'); // no thumbnail
    return marker;
}

bool isMetadata(uchar marker)
{
    constexpr uchar kFirstApplication = 0xE0;
    constexpr uchar kLastApplication = 0xEF;
    constexpr uchar kComment = 0xFE;
    return (marker >= kFirstApplication && marker <= kLastApplication) || marker == kComment;
}

// Where the entropy-coded data that starts at `position` ends: at the first marker that is
// neither a stuffed zero nor a restart. -1 when the data runs to the end of the file.
qsizetype endOfScan(const QByteArray& data, qsizetype position)
{
    while (true) {
        position = data.indexOf('\xFF', position);
        if (position < 0 || position + 1 >= data.size())
            return -1;
        const auto next = static_cast<uchar>(data.at(position + 1));
        if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
            position += 2;
        else if (next == 0xFF)
            position += 1;
        else
            return position;
    }
}

// The file's own segments through to the end of its image, less every application marker and
// comment and anything after the end: the compressed image byte for byte, so nothing needs coding
// again. None when the segments do not follow one another to an end of image.
std::optional<QByteArray> segmentsWithoutMetadata(const QByteArray& data, const Header& header)
{
    constexpr uchar kStartOfScan = 0xDA;
    constexpr uchar kEndOfImage = 0xD9;
    QByteArray result = QByteArray("\xFF\xD8", 2) + jfifMarker(header);
    if (!header.iccProfile.isEmpty())
        result += iccMarkers(header.iccProfile);
    const auto byteAt = [&data](qsizetype index) { return static_cast<uchar>(data.at(index)); };
    qsizetype position = 2;
    while (position + 1 < data.size() && byteAt(position) == 0xFF) {
        const uchar marker = byteAt(position + 1);
        if (marker == 0xFF) {
            ++position;
            continue;
        }
        if (marker == kEndOfImage)
            return result + QByteArray("\xFF\xD9", 2);
        if (position + 3 >= data.size())
            return std::nullopt;
        const qsizetype length = (byteAt(position + 2) << 8) | byteAt(position + 3);
        if (length < 2 || position + 2 + length > data.size())
            return std::nullopt;
        if (!isMetadata(marker))
            result += QByteArrayView(data.constData() + position, 2 + length);
        position += 2 + length;
        if (marker == kStartOfScan) {
            const qsizetype end = endOfScan(data, position);
            if (end < 0)
                return std::nullopt;
            result += QByteArrayView(data.constData() + position, end - position);
            position = end;
        }
    }
    return std::nullopt;
}

struct TransformerDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

struct BufferDeleter {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

struct Transformed {
    QByteArray bytes;
    bool warned = false;
};

// None when turbojpeg failed.
std::optional<Transformed> transformedBlocks(const QByteArray& data, TJXOP operation, JDIMENSION width,
                                             JDIMENSION height)
{
    // No pixel is decoded, but the transform holds every block's coefficients at once, about as
    // many bytes as the pixels would take.
    const DecodeBudget::Share share = DecodeBudget::shared().take(DecodeBudget::bytesFor(width, height));
    const std::unique_ptr<void, TransformerDeleter> transformer(tjInitTransform());
    if (!transformer)
        return std::nullopt;
    tjtransform transform{};
    transform.op = operation;
    // Copying no marker drops the ICC profile too; the caller puts it back.
    transform.options = TJXOPT_TRIM | TJXOPT_COPYNONE;
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    const int failed
        = tjTransform(transformer.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                      static_cast<unsigned long>(data.size()), 1, &output, &outputSize, &transform, TJFLAG_LIMITSCANS);
    const std::unique_ptr<unsigned char, BufferDeleter> owned(output);
    if (failed && (tjGetErrorCode(transformer.get()) != TJERR_WARNING || !output))
        return std::nullopt;
    return Transformed{QByteArray(reinterpret_cast<const char*>(output), static_cast<qsizetype>(outputSize)),
                       failed != 0};
}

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
    if (operation == TJXOP_NONE && header->plainJfif) {
        // Stripping alone needs no coding at all, only a check that every block can be read.
        if (std::optional<QByteArray> copied = segmentsWithoutMetadata(data, *header)) {
            if (const std::optional<DecodeProblem> problem = problemOf(data))
                return {std::nullopt, *problem};
            return {std::move(*copied), std::nullopt};
        }
    }

    const std::optional<Transformed> output = transformedBlocks(data, operation, header->width, header->height);
    if (!output)
        return {std::nullopt, DecodeProblem::notAnImage};
    // turbojpeg says only that some warning came up, and most (an odd JFIF version, padding
    // before a marker) lose nothing.
    if (output->warned) {
        if (const std::optional<DecodeProblem> problem = problemOf(data))
            return {std::nullopt, *problem};
    }
    QByteArray result = output->bytes;
    if (!header->iccProfile.isEmpty())
        result.insert(iccProfilePosition(result), iccMarkers(header->iccProfile));
    return {result, std::nullopt};
}

} // namespace calipra::ImageCodec::JpegLossless

/*
 * Picks a decoder or encoder by the first bytes of the content and turns file errors into empty
 * results. Measuring or decoding a path first reads 64 bytes to learn the format, then opens the
 * file again for the real work. A JPEG being decoded goes to libjpeg first and on to Qt only after
 * `notAnImage`; any other outcome from libjpeg is final. Re-encoding builds on the checked decode
 * unless the JPEG can be streamed. No state is kept between calls.
 */
#include "CalipraKit/Codec/ImageCodec.h"

#include "CalipraKit/Codec/JpegEncoder.h"
#include "CalipraKit/Codec/QuickPng.h"

#include "CalipraKit/Codec/internal/Downsampling.h"
#include "CalipraKit/Codec/internal/HeifImageIO.h"
#include "CalipraKit/Codec/internal/JpegImageIO.h"
#include "CalipraKit/Codec/internal/JpegLossless.h"
#include "CalipraKit/Codec/internal/QtImageIO.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <QBuffer>
#include <QFile>

#include <limits>
#include <memory>

namespace calipra::ImageCodec {
namespace {

// Enough for every signature below, HEIF's file-type box included.
constexpr qint64 kSignatureBytes = 64;

// The length is passed in because the TIFF signatures contain a zero byte, where a plain C string
// would end.
bool startsWith(const QByteArray& data, const char* signature, qsizetype length)
{
    return data.startsWith(QByteArrayView(signature, length));
}

std::optional<QByteArray> readFile(const QString& path)
{
    try {
        return FileAccess::readAll(path);
    } catch (const FileSystemError&) {
        return std::nullopt;
    }
}

std::unique_ptr<QFile> openFile(const QString& path)
{
    try {
        return FileAccess::openRegularFile(path);
    } catch (const FileSystemError&) {
        return nullptr;
    }
}

// The image decoded as stored, turned as the file's orientation tag says.
DecodeOutcome shown(DecodeOutcome stored, const QByteArray& data)
{
    if (!stored.image)
        return stored;
    const std::optional<QImage> upright = QtImageIO::shown(*stored.image, data);
    if (!upright)
        return DecodeOutcome::refused(DecodeProblem::notAnImage);
    // Only the image is replaced, so a `damaged` mark from the decoder survives the turning.
    stored.image = upright;
    return stored;
}

// Phones and messaging apps send WebP, which Qt's image-formats plugin reads and the codec stores
// as JPEG: the one format every later reader of a photo (exports, DICOM, other practices) takes.
bool isWebP(const QByteArray& data)
{
    // Bytes 4 to 7 hold the RIFF chunk's length, which differs from file to file, so the two names
    // around it are compared separately.
    return startsWith(data, "RIFF", 4) && data.mid(8, 4) == "WEBP";
}

// libjpeg-turbo straight from the whole file in memory: faster than Qt's plugin. `notAnImage`
// leaves the file to Qt's path, which also reads the CMYK JPEGs libjpeg gives no RGB for.
DecodeOutcome jpegDownsampled(const QByteArray& data, int maxPixelSize)
{
    // The decoder may stop at a size above the target, so the result is still fitted afterwards.
    // An outcome without an image passes through with its problem, which the caller needs to
    // choose between giving up and trying Qt.
    DecodeOutcome outcome = shown(JpegImageIO::decodeReduced(data, maxPixelSize), data);
    if (outcome.image)
        outcome.image = fittedWithin(*outcome.image, maxPixelSize);
    return outcome;
}

} // namespace

std::optional<ImageFormat> formatOf(const QByteArray& data)
{
    if (startsWith(data, "\xFF\xD8\xFF", 3))
        return ImageFormat::jpeg;
    if (startsWith(data, "\x89PNG\r\n\x1A\n", 8))
        return ImageFormat::png;
    // Classic and BigTIFF, both byte orders.
    if (startsWith(data, "II*\0", 4) || startsWith(data, "MM\0*", 4) || startsWith(data, "II+\0", 4)
        || startsWith(data, "MM\0+", 4))
        return ImageFormat::tiff;
    if (HeifImageIO::hasHeifSignature(data))
        return ImageFormat::heif;
    return std::nullopt;
}

std::optional<ImageFormat> formatOfFile(const QString& path)
{
    const std::unique_ptr<QFile> file = openFile(path);
    // A file shorter than the signature bytes just yields fewer of them, and the comparisons then
    // fail as for an unknown format.
    return file ? formatOf(file->read(kSignatureBytes)) : std::nullopt;
}

std::optional<QSize> pixelSize(const QString& path)
{
    // HEIF is parsed from memory and needs the whole file; the other formats are measured through
    // the open file.
    if (formatOfFile(path) == ImageFormat::heif) {
        const std::optional<QByteArray> data = readFile(path);
        return data ? HeifImageIO::pixelSize(*data) : std::nullopt;
    }
    const std::unique_ptr<QFile> file = openFile(path);
    return file ? QtImageIO::pixelSize(*file) : std::nullopt;
}

std::optional<QImage> decode(const QString& path, Orientation orientation)
{
    if (formatOfFile(path) == ImageFormat::heif) {
        const std::optional<QByteArray> data = readFile(path);
        return data ? HeifImageIO::decode(*data, orientation).image : std::nullopt;
    }
    const std::unique_ptr<QFile> file = openFile(path);
    return file ? QtImageIO::decode(*file, orientation).image : std::nullopt;
}

std::optional<QImage> decode(const QByteArray& data, Orientation orientation)
{
    // Drops the problem, so a damaged image comes back like an intact one. Callers that must tell
    // them apart use decodeChecked.
    return decodeChecked(data, orientation).image;
}

DecodeOutcome decodeChecked(const QByteArray& data, Orientation orientation)
{
    const std::optional<ImageFormat> format = formatOf(data);
    if (format == ImageFormat::heif)
        return HeifImageIO::decode(data, orientation);
    if (format == ImageFormat::jpeg) {
        // Qt's plugin would fill missing data with grey without saying so.
        DecodeOutcome outcome = JpegImageIO::decodeReduced(data, std::numeric_limits<int>::max());
        // `damaged` and `tooManyPixels` end here. Going on to Qt with a damaged file would lose
        // the mark that parts of the picture are missing.
        if (outcome.problem != DecodeProblem::notAnImage)
            return orientation == Orientation::asStored ? outcome : shown(std::move(outcome), data);
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return QtImageIO::decode(buffer, orientation);
}

std::optional<QImage> decodeDownsampled(const QString& path, int maxPixelSize)
{
    if (maxPixelSize < 1)
        return std::nullopt;
    const std::optional<ImageFormat> format = formatOfFile(path);
    if (format == ImageFormat::jpeg) {
        const std::optional<QByteArray> data = readFile(path);
        if (!data)
            return std::nullopt;
        const DecodeOutcome outcome = jpegDownsampled(*data, maxPixelSize);
        // A JPEG over the pixel limit returns none here, since its outcome has no image; only
        // `notAnImage` goes on to Qt below.
        if (outcome.problem != DecodeProblem::notAnImage)
            return outcome.image;
    }
    // Reached by PNG, TIFF, files of unknown format and the JPEGs libjpeg passed on.
    if (format != ImageFormat::heif) {
        const std::unique_ptr<QFile> file = openFile(path);
        return file ? QtImageIO::decodeDownsampled(*file, maxPixelSize).image : std::nullopt;
    }
    // HEVC has no reduced-size decoding: decode in full, then resample.
    const std::optional<QImage> image = decode(path, Orientation::asShown);
    return image ? std::optional(fittedWithin(*image, maxPixelSize)) : std::nullopt;
}

std::optional<QByteArray> encode(const QImage& image, ImageFormat format, int quality, ChromaSampling sampling)
{
    if (image.isNull())
        return std::nullopt;
    if (format == ImageFormat::heif)
        return HeifImageIO::encode(image, quality);
    // No rows have been encoded before this call, so finish runs through the whole image. The
    // encoder reads `image` in place, which is fine as it lives only for this statement.
    if (format == ImageFormat::jpeg)
        return JpegEncoder(image, quality, sampling).finish();
    return QtImageIO::encode(image, format);
}

std::optional<QByteArray> encodeQuickPNG(const QImage& image)
{
    // Qt's PNG writer takes its zlib level from the quality: (100 - quality) * 9 / 91.
    constexpr int kZlibLevelOne = 85;
    if (image.isNull())
        return std::nullopt;
    // Quality 85 gives (100 - 85) * 9 / 91 = 135 / 91, which integer division makes level 1.
    return QtImageIO::encode(image, ImageFormat::png, kZlibLevelOne);
}

ChromaSampling chromaSamplingOf(const QByteArray& data)
{
    // Lossless WebP keeps every pixel's colour; lossy WebP is always 4:2:0.
    if (isWebP(data) && data.mid(12, 4) == "VP8L")
        return {1, 1};
    if (formatOf(data) != ImageFormat::jpeg)
        return {};
    // A JPEG whose sampling cannot be told gets the default 2 × 2, like the other formats.
    return JpegImageIO::chromaSampling(data).value_or(ChromaSampling{});
}

Reencoded reencode(const QByteArray& data, int quality)
{
    // WebP is asked about first because formatOf reports none for it, which would refuse the file
    // on the next line.
    const std::optional<ImageFormat> format = isWebP(data) ? ImageFormat::jpeg : formatOf(data);
    if (!format)
        return {std::nullopt, DecodeProblem::notAnImage};
    // Streaming writes rows in the order they are read, so it suits only a JPEG shown as stored.
    // `notAnImage` from it means trying the full decode below, while damage or too many pixels is
    // the final answer.
    if (formatOf(data) == ImageFormat::jpeg && QtImageIO::isShownAsStored(data)) {
        Reencoded streamed = JpegImageIO::reencode(data, quality);
        if (streamed.problem != DecodeProblem::notAnImage)
            return streamed;
    }
    const DecodeOutcome decoded = decodeChecked(data, Orientation::asShown);
    if (!decoded.isIntact())
        return {std::nullopt, decoded.problem.value_or(DecodeProblem::notAnImage)};
    // The sampling is read as stored but the pixels are now upright, so the two factors swap on an
    // odd number of quarter turns: 2 × 1 turned once becomes 1 × 2.
    const ChromaSampling sampling = chromaSamplingOf(data).turnedBy(QtImageIO::quarterTurnsShown(data));
    // When encoding fails, both members stay empty, which is how Reencoded tells that case from a
    // source that could not be read.
    return {encode(*decoded.image, *format, quality, sampling), std::nullopt};
}

Reencoded transformLosslessly(const QByteArray& data, Orientation orientation, Reorientation change)
{
    if (formatOf(data) != ImageFormat::jpeg)
        return {std::nullopt, DecodeProblem::notAnImage};
    // With `asStored` this is the empty change, so an orientation tag in the file has no effect on
    // the result.
    const Reorientation tag
        = orientation == Orientation::asShown ? QtImageIO::taggedReorientation(data) : Reorientation{};
    // The tag comes first, then the change asked for, and the order matters. A tag of one
    // clockwise turn followed by a left-right mirror gives turns 0 - 1 = -1 with a mirror: mirror
    // first, then three clockwise turns.
    return JpegLossless::transformed(data, tag.then(change));
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    try {
        FileAccess::writeAtomically(path, bytes);
        return true;
    } catch (const FileSystemError&) {
        return false;
    }
}

} // namespace calipra::ImageCodec

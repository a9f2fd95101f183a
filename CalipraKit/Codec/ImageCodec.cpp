#include "CalipraKit/Codec/ImageCodec.h"

#include "CalipraKit/Codec/JpegEncoder.h"

#include "CalipraKit/Codec/internal/Downsampling.h"
#include "CalipraKit/Codec/internal/HeifImageIO.h"
#include "CalipraKit/Codec/internal/JpegImageIO.h"
#include "CalipraKit/Codec/internal/QtImageIO.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Files/FileSystemError.h"

#include <QBuffer>
#include <QFile>

namespace calipra::ImageCodec {
namespace {

// Enough for every signature below, HEIF's file-type box included.
constexpr qint64 kSignatureBytes = 64;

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

// libjpeg-turbo straight from the whole file in memory: faster than Qt's plugin. None leaves the
// file to Qt's path, which also reads the CMYK JPEGs libjpeg gives no RGB for.
std::optional<QImage> jpegDownsampled(const QString& path, int maxPixelSize)
{
    const std::optional<QByteArray> data = readFile(path);
    if (!data)
        return std::nullopt;
    const std::optional<QImage> stored = JpegImageIO::decodeReduced(*data, maxPixelSize);
    if (!stored)
        return std::nullopt;
    const std::optional<QImage> upright = QtImageIO::shown(*stored, *data);
    return upright ? std::optional(fittedWithin(*upright, maxPixelSize)) : std::nullopt;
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return formatOf(file.read(kSignatureBytes));
}

std::optional<QSize> pixelSize(const QString& path)
{
    if (formatOfFile(path) == ImageFormat::heif)
        return HeifImageIO::pixelSize(path);
    return QtImageIO::pixelSize(path);
}

std::optional<QImage> decode(const QString& path, Orientation orientation)
{
    if (formatOfFile(path) == ImageFormat::heif) {
        const std::optional<QByteArray> data = readFile(path);
        return data ? HeifImageIO::decode(*data, orientation) : std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QtImageIO::decode(file, orientation);
}

std::optional<QImage> decode(const QByteArray& data, Orientation orientation)
{
    if (formatOf(data) == ImageFormat::heif)
        return HeifImageIO::decode(data, orientation);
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
        if (std::optional<QImage> image = jpegDownsampled(path, maxPixelSize))
            return image;
    }
    if (format != ImageFormat::heif)
        return QtImageIO::decodeDownsampled(path, maxPixelSize);
    // HEVC has no reduced-size decoding: decode in full, then resample.
    const std::optional<QImage> image = decode(path, Orientation::asShown);
    return image ? std::optional(fittedWithin(*image, maxPixelSize)) : std::nullopt;
}

std::optional<QByteArray> encode(const QImage& image, ImageFormat format, int quality)
{
    if (image.isNull())
        return std::nullopt;
    if (format == ImageFormat::heif)
        return HeifImageIO::encode(image, quality);
    if (format == ImageFormat::jpeg)
        return JpegEncoder(image, quality).finish();
    return QtImageIO::encode(image, format);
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

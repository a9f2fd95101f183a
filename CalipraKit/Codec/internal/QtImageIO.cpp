#include "CalipraKit/Codec/internal/QtImageIO.h"

#include "CalipraKit/Codec/DecodeBudget.h"
#include "CalipraKit/Codec/ImageTransform.h"
#include "CalipraKit/Codec/PixelLimit.h"
#include "CalipraKit/Codec/internal/AllocationLimit.h"
#include "CalipraKit/Codec/internal/Downsampling.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>


namespace calipra::ImageCodec::QtImageIO {
namespace {

// Qt's TIFF writer: 1 selects lossless LZW compression instead of none.
constexpr int kTiffLzwCompression = 1;

void configure(QImageReader& reader)
{
    // Qt's limit is process-wide; this codec is the only reader. Set once: readers on thumbnail
    // threads must not race on the value.
    static const bool limitRaised = [] {
        QImageReader::setAllocationLimit(kAllocationLimitMegabytes);
        return true;
    }();
    static_cast<void>(limitRaised);
    reader.setDecideFormatFromContent(true);
    // The orientation is applied here rather than by the reader, whose turning drops the ICC profile.
    reader.setAutoTransform(false);
}

std::optional<QImage> transformed(const QImage& image, QImageIOHandler::Transformations transformation)
{
    if (transformation == QImageIOHandler::TransformationNone)
        return image;
    // Qt's flags name a mirror followed by one clockwise turn; Rotate270 is all three.
    return ImageTransform::mirroredAndTurned(image,
                                             transformation.testFlag(QImageIOHandler::TransformationRotate90) ? 1 : 0,
                                             transformation.testFlag(QImageIOHandler::TransformationMirror),
                                             transformation.testFlag(QImageIOHandler::TransformationFlip));
}

// Formats that cannot tell their size up front are left to Qt's allocation limit.
DecodeOutcome read(QImageReader& reader, Orientation orientation)
{
    const QSize declared = reader.size();
    if (declared.isValid() && exceedsPixelLimit(declared))
        return DecodeOutcome::refused(DecodeProblem::tooManyPixels);
    const std::optional<DecodeBudget::Share> share
        = declared.isValid()
              ? std::optional(DecodeBudget::shared().take(DecodeBudget::bytesFor(declared.width(), declared.height())))
              : std::nullopt;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return DecodeOutcome::refused(DecodeProblem::notAnImage);
    return {orientation == Orientation::asStored ? image : transformed(image, reader.transformation()), std::nullopt};
}

// The same pixels without the text, offset and other metadata a reader attached, so the
// writers have nothing to copy into the file but the colour space and resolution.
QImage bareCopyOf(const QImage& image)
{
    // Wraps the pixels without copying them; the writer only reads them.
    QImage bare(const_cast<uchar*>(image.constBits()), image.width(), image.height(), image.bytesPerLine(),
                image.format());
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono
        || image.format() == QImage::Format_MonoLSB)
        bare.setColorTable(image.colorTable());
    bare.setColorSpace(image.colorSpace());
    bare.setDotsPerMeterX(image.dotsPerMeterX());
    bare.setDotsPerMeterY(image.dotsPerMeterY());
    return bare;
}

QByteArray writerFormat(ImageFormat format)
{
    switch (format) {
    case ImageFormat::png:
        return QByteArrayLiteral("png");
    case ImageFormat::tiff:
        return QByteArrayLiteral("tiff");
    case ImageFormat::jpeg:
    case ImageFormat::heif:
        break;
    }
    return {};
}

} // namespace

std::optional<QSize> pixelSize(QIODevice& device)
{
    QImageReader reader(&device);
    configure(reader);
    QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    return size;
}

DecodeOutcome decode(QIODevice& device, Orientation orientation)
{
    QImageReader reader(&device);
    configure(reader);
    return read(reader, orientation);
}

namespace {

QImageIOHandler::Transformations storedTransformation(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    configure(reader);
    return reader.transformation();
}

} // namespace

std::optional<QImage> shown(const QImage& stored, const QByteArray& data)
{
    return transformed(stored, storedTransformation(data));
}

int quarterTurnsShown(const QByteArray& data)
{
    return storedTransformation(data).testFlag(QImageIOHandler::TransformationRotate90) ? 1 : 0;
}

Reorientation taggedReorientation(const QByteArray& data)
{
    const QImageIOHandler::Transformations transformation = storedTransformation(data);
    return {transformation.testFlag(QImageIOHandler::TransformationRotate90) ? 1 : 0,
            transformation.testFlag(QImageIOHandler::TransformationMirror),
            transformation.testFlag(QImageIOHandler::TransformationFlip)};
}

bool isShownAsStored(const QByteArray& data)
{
    return storedTransformation(data) == QImageIOHandler::TransformationNone;
}

DecodeOutcome decodeDownsampled(QIODevice& device, int maxPixelSize)
{
    QImageReader reader(&device);
    configure(reader);
    // The reader scales the image as stored, before turning it upright; the longest side is
    // the same either way.
    const QSize storedSize = reader.size();
    if (storedSize.isValid() && !fitsWithin(storedSize, maxPixelSize))
        reader.setScaledSize(downsampledSize(storedSize, maxPixelSize));
    DecodeOutcome outcome = read(reader, Orientation::asShown);
    // Formats that cannot tell their size up front are resampled after decoding.
    if (outcome.image)
        outcome.image = fittedWithin(*outcome.image, maxPixelSize);
    return outcome;
}

std::optional<QByteArray> encode(const QImage& image, ImageFormat format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, writerFormat(format));
    if (format == ImageFormat::tiff)
        writer.setCompression(kTiffLzwCompression);
    writer.setQuality(quality);
    if (!writer.write(bareCopyOf(image)))
        return std::nullopt;
    return bytes;
}

} // namespace calipra::ImageCodec::QtImageIO

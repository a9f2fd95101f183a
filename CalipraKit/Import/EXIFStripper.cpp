#include "CalipraKit/Import/EXIFStripper.h"

#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Import/EXIFStripperError.h"

namespace calipra::EXIFStripper {
namespace {

// Clinical photos must not lose detail to the re-encoding.
constexpr int kQuality = 95;

} // namespace

QByteArray strip(const QByteArray& data)
{
    const std::optional<ImageCodec::ImageFormat> format = ImageCodec::formatOf(data);
    if (!format)
        throw EXIFStripperError(EXIFStripperError::Code::unreadable);
    const std::optional<QImage> image = ImageCodec::decode(data, ImageCodec::Orientation::asShown);
    if (!image)
        throw EXIFStripperError(EXIFStripperError::Code::unreadable);
    std::optional<QByteArray> stripped = ImageCodec::encode(*image, *format, kQuality);
    if (!stripped)
        throw EXIFStripperError(EXIFStripperError::Code::unwritable);
    return std::move(*stripped);
}

QByteArray strip(const QString& path)
{
    return strip(FileAccess::readAll(path));
}

} // namespace calipra::EXIFStripper

#include "CalipraKit/Import/EXIFStripper.h"

#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Import/EXIFStripperError.h"

namespace calipra::EXIFStripper {
namespace {

// Clinical photos must not lose detail to the re-encoding.
constexpr int kQuality = 95;

EXIFStripperError::Code refusal(ImageCodec::DecodeProblem problem)
{
    switch (problem) {
    case ImageCodec::DecodeProblem::notAnImage:
        break;
    case ImageCodec::DecodeProblem::tooManyPixels:
        return EXIFStripperError::Code::tooLarge;
    case ImageCodec::DecodeProblem::damaged:
        return EXIFStripperError::Code::damaged;
    }
    return EXIFStripperError::Code::unreadable;
}

} // namespace

QByteArray strip(const QByteArray& data)
{
    const std::optional<ImageCodec::ImageFormat> format = ImageCodec::formatOf(data);
    if (!format)
        throw EXIFStripperError(EXIFStripperError::Code::unreadable);
    // A damaged photo stored as good would let the user delete the only intact copy.
    const ImageCodec::DecodeOutcome decoded = ImageCodec::decodeChecked(data, ImageCodec::Orientation::asShown);
    if (!decoded.isIntact())
        throw EXIFStripperError(refusal(decoded.problem.value_or(ImageCodec::DecodeProblem::notAnImage)));
    std::optional<QByteArray> stripped = ImageCodec::encode(*decoded.image, *format, kQuality);
    if (!stripped)
        throw EXIFStripperError(EXIFStripperError::Code::unwritable);
    return std::move(*stripped);
}

QByteArray strip(const QString& path)
{
    return strip(FileAccess::readAll(path));
}

} // namespace calipra::EXIFStripper

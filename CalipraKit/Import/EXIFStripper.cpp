#include "CalipraKit/Import/EXIFStripper.h"

#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Files/FileAccess.h"
#include "CalipraKit/Import/EXIFStripperError.h"

namespace calipra::EXIFStripper {
namespace {

// Clinical photos must not lose detail to the re-encoding of what is not a JPEG.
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
    return strip(data, ImageCodec::Reorientation{}).bytes;
}

Stripped strip(const QByteArray& data, ImageCodec::Reorientation change)
{
    // A damaged photo stored as good would let the user delete the only intact copy.
    ImageCodec::Reencoded stripped = ImageCodec::transformLosslessly(data, ImageCodec::Orientation::asShown, change);
    if (stripped.problem == ImageCodec::DecodeProblem::notAnImage && !change.changesNothing())
        return {strip(data), false};
    if (stripped.problem == ImageCodec::DecodeProblem::notAnImage)
        stripped = ImageCodec::reencode(data, kQuality);
    if (stripped.problem)
        throw EXIFStripperError(refusal(*stripped.problem));
    if (!stripped.bytes)
        throw EXIFStripperError(EXIFStripperError::Code::unwritable);
    return {std::move(*stripped.bytes), true};
}

QByteArray strip(const QString& path)
{
    return strip(FileAccess::readAll(path));
}

} // namespace calipra::EXIFStripper

/*
 * Reads and writes HEIF images in memory through libheif, called by way of the function table that
 * HeifLibrary::functions() returns. When that table is null, measuring, decoding and encoding all
 * give up, while the signature check still works because it looks only at bytes. Decoding runs
 * from context to primary image handle to pixels, and the pixel buffer ends up owned by the
 * returned QImage. Encoding copies the pixels into a libheif image, compresses it with HEVC and
 * collects the file through a write callback. Smart pointers release the libheif objects on every
 * early return.
 */
#include "CalipraKit/Codec/internal/HeifImageIO.h"

#include "CalipraKit/Codec/DecodeBudget.h"
#include "CalipraKit/Codec/PixelLimit.h"
#include "CalipraKit/Codec/internal/HeifLibrary.h"

#include <QColorSpace>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace calipra::ImageCodec::HeifImageIO {
namespace {

using HeifLibrary::Functions;

using Context = std::unique_ptr<heif_context, decltype(&heif_context_free)>;
using Handle = std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)>;
using Image = std::unique_ptr<heif_image, decltype(&heif_image_release)>;
using Encoder = std::unique_ptr<heif_encoder, decltype(&heif_encoder_release)>;
using DecodingOptions = std::unique_ptr<heif_decoding_options, decltype(&heif_decoding_options_free)>;
using EncodingOptions = std::unique_ptr<heif_encoding_options, decltype(&heif_encoding_options_free)>;

// The major brands of still images coded with HEVC, and the generic HEIF brand.
constexpr std::array<const char*, 10> kHeifBrands{"heic", "heix", "heim", "heis", "hevc",
                                                  "hevx", "hevm", "hevs", "mif1", "msf1"};
// Four bytes of box size, four of box type and four of major brand.
constexpr int kFileTypeHeaderBytes = 12;

bool succeeded(const heif_error& error)
{
    return error.code == heif_error_Ok;
}

// The release function comes from the same table as the allocating one, so the pointer carries it
// along as its deleter.
Context newContext(const Functions& heif)
{
    return Context(heif.contextAlloc(), heif.contextFree);
}

// Parses the boxes without copying the data, which must outlive the context.
heif_error readBoxes(const Functions& heif, heif_context* context, const QByteArray& data)
{
    return heif.contextReadFromMemoryWithoutCopy(context, data.constData(), static_cast<size_t>(data.size()), nullptr);
}

// Only data that ends too early counts as `damaged`; any other error means the file cannot be
// decoded here. Both callers refuse the file with this problem, so no partial image goes with it.
DecodeProblem problemOf(const heif_error& error)
{
    return error.subcode == heif_suberror_End_of_data ? DecodeProblem::damaged : DecodeProblem::notAnImage;
}

// An empty handle still needs a deleter to be constructed, though unique_ptr does not call it for
// null. Callers test the handle before using it.
Handle primaryImage(const Functions& heif, heif_context* context)
{
    heif_image_handle* handle = nullptr;
    if (!succeeded(heif.contextGetPrimaryImageHandle(context, &handle)))
        return Handle(nullptr, heif.imageHandleRelease);
    return Handle(handle, heif.imageHandleRelease);
}

QColorSpace colorSpaceOf(const Functions& heif, const heif_image_handle* handle)
{
    const heif_color_profile_type type = heif.imageHandleGetColorProfileType(handle);
    // Only these two types carry an ICC profile. For any other, the image is left without a colour
    // space.
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC)
        return {};
    QByteArray profile(static_cast<qsizetype>(heif.imageHandleGetRawColorProfileSize(handle)), Qt::Uninitialized);
    if (!succeeded(heif.imageHandleGetRawColorProfile(handle, profile.data())))
        return {};
    return QColorSpace::fromIccProfile(profile);
}

// Only ever called for an image the loaded library decoded.
void releaseDecodedImage(void* image)
{
    // QImage's cleanup hook hands over a single pointer, so the function table has to be fetched
    // again here.
    HeifLibrary::functions()->imageRelease(static_cast<heif_image*>(image));
}

// Callback for libheif's writer: `bytes` is the user pointer given to contextWrite. Appending
// keeps the earlier pieces if the file arrives in several calls, and the Ok code tells libheif to
// go on.
heif_error appendToByteArray(heif_context* /*context*/, const void* data, size_t size, void* bytes)
{
    static_cast<QByteArray*>(bytes)->append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
}

} // namespace

// Read from the bytes, as libheif reads it: every file is asked, and most are no HEIF.
bool hasHeifSignature(const QByteArray& header)
{
    // The size is checked first so that both the box type and the brand are complete when
    // compared.
    if (header.size() < kFileTypeHeaderBytes || header.mid(4, 4) != "ftyp")
        return false;
    const QByteArray brand = header.mid(8, 4);
    return std::any_of(kHeifBrands.begin(), kHeifBrands.end(),
                       [&brand](const char* fourcc) { return brand == fourcc; });
}

std::optional<QSize> pixelSize(const QByteArray& data)
{
    const Functions* heif = HeifLibrary::functions();
    if (heif == nullptr)
        return std::nullopt;
    const Context context = newContext(*heif);
    if (!succeeded(readBoxes(*heif, context.get(), data)))
        return std::nullopt;
    const Handle handle = primaryImage(*heif, context.get());
    if (!handle)
        return std::nullopt;
    // The handle's size has the file's rotation applied; the 'ispe' size would be the stored one.
    return QSize(heif->imageHandleGetWidth(handle.get()), heif->imageHandleGetHeight(handle.get()));
}

DecodeOutcome decode(const QByteArray& data, Orientation orientation)
{
    const Functions* heif = HeifLibrary::functions();
    if (heif == nullptr)
        return DecodeOutcome::refused(DecodeProblem::notAnImage);
    const Context context = newContext(*heif);
    if (const heif_error error = readBoxes(*heif, context.get(), data); !succeeded(error))
        return DecodeOutcome::refused(problemOf(error));
    const Handle handle = primaryImage(*heif, context.get());
    if (!handle)
        return DecodeOutcome::refused(DecodeProblem::notAnImage);
    const int width = heif->imageHandleGetWidth(handle.get());
    const int height = heif->imageHandleGetHeight(handle.get());
    // Checked before a share is taken, so a file that will be refused never waits for others to
    // finish decoding.
    if (exceedsPixelLimit(width, height))
        return DecodeOutcome::refused(DecodeProblem::tooManyPixels);
    // May block until other decodes finish. The share is held until this function returns, on
    // failures too, so it covers the decoding but not the life of the returned image. A 4000 ×
    // 3000 photo takes 48,000,000 bytes.
    const DecodeBudget::Share share = DecodeBudget::shared().take(DecodeBudget::bytesFor(width, height));

    const bool hasAlpha = heif->imageHandleHasAlphaChannel(handle.get()) != 0;
    const DecodingOptions options(heif->decodingOptionsAlloc(), heif->decodingOptionsFree);
    options->ignore_transformations = orientation == Orientation::asStored ? 1 : 0;
    // Images with more than 8 bits a channel are brought down to 8, which the two QImage formats
    // below and the bit-depth check rely on.
    options->convert_hdr_to_8bit = 1;
    heif_image* decoded = nullptr;
    if (const heif_error error
        = heif->decodeImage(handle.get(), &decoded, heif_colorspace_RGB,
                            hasAlpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
        !succeeded(error))
        return DecodeOutcome::refused(problemOf(error));
    // Holds the decoded image while the checks below can still fail, so that each early return
    // frees it.
    Image owner(decoded, heif->imageRelease);

    // The distance between rows may include padding, so it is passed on to QImage rather than
    // worked out from the width.
    int stride = 0;
    uint8_t* pixels = heif->imageGetPlane(decoded, heif_channel_interleaved, &stride);
    if (pixels == nullptr || heif->imageGetBitsPerPixelRange(decoded, heif_channel_interleaved) != 8)
        return DecodeOutcome::refused(DecodeProblem::notAnImage);
    // The QImage takes over libheif's buffer instead of copying it.
    QImage image(pixels, heif->imageGetPrimaryWidth(decoded), heif->imageGetPrimaryHeight(decoded), stride,
                 hasAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888, releaseDecodedImage, decoded);
    if (image.isNull())
        return DecodeOutcome::refused(DecodeProblem::notAnImage);
    // From here the QImage frees the buffer through releaseDecodedImage when its last copy goes.
    // Keeping `owner` as well would free it twice, and releasing it before the null check would
    // leak the buffer if no QImage was made.
    static_cast<void>(owner.release());
    // The profile belongs to the handle, not to the decoded pixels, so it is read separately.
    image.setColorSpace(colorSpaceOf(*heif, handle.get()));
    return {image, std::nullopt};
}

std::optional<QByteArray> encode(const QImage& image, int quality)
{
    const Functions* heif = HeifLibrary::functions();
    if (image.isNull() || heif == nullptr)
        return std::nullopt;
    const bool hasAlpha = image.hasAlphaChannel();
    // Brings any source layout to one of the two that match libheif's interleaved RGBA and RGB, so
    // that rows can be copied byte for byte.
    const QImage source = image.convertToFormat(hasAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int width = source.width();
    const int height = source.height();

    heif_image* created = nullptr;
    if (!succeeded(heif->imageCreate(width, height, heif_colorspace_RGB,
                                     hasAlpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &created)))
        return std::nullopt;
    const Image plane(created, heif->imageRelease);
    if (!succeeded(heif->imageAddPlane(plane.get(), heif_channel_interleaved, width, height, 8)))
        return std::nullopt;
    int stride = 0;
    uint8_t* pixels = heif->imageGetPlane(plane.get(), heif_channel_interleaved, &stride);
    // The pixel bytes of a row without padding. At 101 pixels of RGB that is 303, while a QImage
    // row takes 304 because its rows are aligned to four bytes. libheif's stride may differ again,
    // so the rows are copied one at a time, each from its own start.
    const auto rowBytes = static_cast<size_t>(width) * (hasAlpha ? 4 : 3);
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels + static_cast<ptrdiff_t>(y) * stride, source.constScanLine(y), rowBytes);
    const QByteArray profile = image.colorSpace().iccProfile();
    // An image without a colour space gives an empty profile and is written without one. A profile
    // that exists but cannot be attached fails the encoding, rather than leaving a file whose
    // colours would be read differently.
    if (!profile.isEmpty()
        && !succeeded(heif->imageSetRawColorProfile(plane.get(), "prof", profile.constData(),
                                                    static_cast<size_t>(profile.size()))))
        return std::nullopt;

    const Context context = newContext(*heif);
    heif_encoder* found = nullptr;
    // Fails when the loaded libheif has no HEVC encoder, in which case decoding may still work.
    if (!succeeded(heif->contextGetEncoderForFormat(context.get(), heif_compression_HEVC, &found)))
        return std::nullopt;
    const Encoder encoder(found, heif->encoderRelease);
    // libheif's quality runs from 0 to 100, so a value outside is brought to the nearer end: 120
    // becomes 100.
    if (!succeeded(heif->encoderSetLossyQuality(encoder.get(), std::clamp(quality, 0, 100))))
        return std::nullopt;
    const EncodingOptions options(heif->encodingOptionsAlloc(), heif->encodingOptionsFree);
    // The last argument would receive a handle to the encoded image; it is null because the
    // context already holds what contextWrite needs.
    if (!succeeded(heif->contextEncodeImage(context.get(), plane.get(), encoder.get(), options.get(), nullptr)))
        return std::nullopt;

    QByteArray bytes;
    // The 1 is the version of libheif's writer structure, which has the write callback as its one
    // function.
    heif_writer writer{1, appendToByteArray};
    if (!succeeded(heif->contextWrite(context.get(), &writer, &bytes)))
        return std::nullopt;
    return bytes;
}

} // namespace calipra::ImageCodec::HeifImageIO

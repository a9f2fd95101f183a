#include "CalipraKit/Codec/internal/HeifImageIO.h"

#include "CalipraKit/Codec/DecodeBudget.h"
#include "CalipraKit/Codec/PixelLimit.h"

#include <QColorSpace>

#include <libheif/heif.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace calipra::ImageCodec::HeifImageIO {
namespace {

template <typename T, void (*release)(T*)> struct Releaser {
    void operator()(T* object) const { release(object); }
};

using Context = std::unique_ptr<heif_context, Releaser<heif_context, heif_context_free>>;
using Handle = std::unique_ptr<heif_image_handle, Releaser<const heif_image_handle, heif_image_handle_release>>;
using Image = std::unique_ptr<heif_image, Releaser<const heif_image, heif_image_release>>;
using Encoder = std::unique_ptr<heif_encoder, Releaser<heif_encoder, heif_encoder_release>>;
using DecodingOptions
    = std::unique_ptr<heif_decoding_options, Releaser<heif_decoding_options, heif_decoding_options_free>>;
using EncodingOptions
    = std::unique_ptr<heif_encoding_options, Releaser<heif_encoding_options, heif_encoding_options_free>>;

// The major brands of still images coded with HEVC, and the generic HEIF brand.
constexpr std::array<const char*, 10> kHeifBrands{"heic", "heix", "heim", "heis", "hevc",
                                                  "hevx", "hevm", "hevs", "mif1", "msf1"};
constexpr int kFileTypeHeaderBytes = 12;

bool succeeded(const heif_error& error)
{
    return error.code == heif_error_Ok;
}

// Parses the boxes without copying the data, which must outlive the context.
heif_error readBoxes(heif_context* context, const QByteArray& data)
{
    return heif_context_read_from_memory_without_copy(context, data.constData(), static_cast<size_t>(data.size()),
                                                      nullptr);
}

DecodeProblem problemOf(const heif_error& error)
{
    return error.subcode == heif_suberror_End_of_data ? DecodeProblem::damaged : DecodeProblem::notAnImage;
}

Handle primaryImage(heif_context* context)
{
    heif_image_handle* handle = nullptr;
    if (!succeeded(heif_context_get_primary_image_handle(context, &handle)))
        return nullptr;
    return Handle(handle);
}

QColorSpace colorSpaceOf(const heif_image_handle* handle)
{
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC)
        return {};
    QByteArray profile(static_cast<qsizetype>(heif_image_handle_get_raw_color_profile_size(handle)), Qt::Uninitialized);
    if (!succeeded(heif_image_handle_get_raw_color_profile(handle, profile.data())))
        return {};
    return QColorSpace::fromIccProfile(profile);
}

void releaseDecodedImage(void* image)
{
    heif_image_release(static_cast<heif_image*>(image));
}

heif_error appendToByteArray(heif_context* /*context*/, const void* data, size_t size, void* bytes)
{
    static_cast<QByteArray*>(bytes)->append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
}

} // namespace

bool hasHeifSignature(const QByteArray& header)
{
    if (header.size() < kFileTypeHeaderBytes || header.mid(4, 4) != "ftyp")
        return false;
    const heif_brand2 brand
        = heif_read_main_brand(reinterpret_cast<const uint8_t*>(header.constData()), kFileTypeHeaderBytes);
    return std::any_of(kHeifBrands.begin(), kHeifBrands.end(),
                       [brand](const char* fourcc) { return heif_fourcc_to_brand(fourcc) == brand; });
}

std::optional<QSize> pixelSize(const QByteArray& data)
{
    const Context context(heif_context_alloc());
    if (!succeeded(readBoxes(context.get(), data)))
        return std::nullopt;
    const Handle handle = primaryImage(context.get());
    if (!handle)
        return std::nullopt;
    // The handle's size has the file's rotation applied; the 'ispe' size would be the stored one.
    return QSize(heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get()));
}

DecodeOutcome decode(const QByteArray& data, Orientation orientation)
{
    const Context context(heif_context_alloc());
    if (const heif_error error = readBoxes(context.get(), data); !succeeded(error))
        return DecodeOutcome::refused(problemOf(error));
    const Handle handle = primaryImage(context.get());
    if (!handle)
        return DecodeOutcome::refused(DecodeProblem::notAnImage);
    const int width = heif_image_handle_get_width(handle.get());
    const int height = heif_image_handle_get_height(handle.get());
    if (exceedsPixelLimit(width, height))
        return DecodeOutcome::refused(DecodeProblem::tooManyPixels);
    const DecodeBudget::Share share = DecodeBudget::shared().take(DecodeBudget::bytesFor(width, height));

    const bool hasAlpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    const DecodingOptions options(heif_decoding_options_alloc());
    options->ignore_transformations = orientation == Orientation::asStored ? 1 : 0;
    options->convert_hdr_to_8bit = 1;
    heif_image* decoded = nullptr;
    if (const heif_error error
        = heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB,
                            hasAlpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
        !succeeded(error))
        return DecodeOutcome::refused(problemOf(error));
    Image owner(decoded);

    int stride = 0;
    uint8_t* pixels = heif_image_get_plane(decoded, heif_channel_interleaved, &stride);
    if (pixels == nullptr || heif_image_get_bits_per_pixel_range(decoded, heif_channel_interleaved) != 8)
        return DecodeOutcome::refused(DecodeProblem::notAnImage);
    // The QImage takes over libheif's buffer instead of copying it.
    QImage image(pixels, heif_image_get_primary_width(decoded), heif_image_get_primary_height(decoded), stride,
                 hasAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888, releaseDecodedImage, decoded);
    if (image.isNull())
        return DecodeOutcome::refused(DecodeProblem::notAnImage);
    static_cast<void>(owner.release());
    image.setColorSpace(colorSpaceOf(handle.get()));
    return {image, std::nullopt};
}

std::optional<QByteArray> encode(const QImage& image, int quality)
{
    if (image.isNull())
        return std::nullopt;
    const bool hasAlpha = image.hasAlphaChannel();
    const QImage source = image.convertToFormat(hasAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int width = source.width();
    const int height = source.height();

    heif_image* created = nullptr;
    if (!succeeded(heif_image_create(width, height, heif_colorspace_RGB,
                                     hasAlpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &created)))
        return std::nullopt;
    const Image plane(created);
    if (!succeeded(heif_image_add_plane(plane.get(), heif_channel_interleaved, width, height, 8)))
        return std::nullopt;
    int stride = 0;
    uint8_t* pixels = heif_image_get_plane(plane.get(), heif_channel_interleaved, &stride);
    const auto rowBytes = static_cast<size_t>(width) * (hasAlpha ? 4 : 3);
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels + static_cast<ptrdiff_t>(y) * stride, source.constScanLine(y), rowBytes);
    const QByteArray profile = image.colorSpace().iccProfile();
    if (!profile.isEmpty()
        && !succeeded(heif_image_set_raw_color_profile(plane.get(), "prof", profile.constData(),
                                                       static_cast<size_t>(profile.size()))))
        return std::nullopt;

    const Context context(heif_context_alloc());
    heif_encoder* found = nullptr;
    if (!succeeded(heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &found)))
        return std::nullopt;
    const Encoder encoder(found);
    if (!succeeded(heif_encoder_set_lossy_quality(encoder.get(), std::clamp(quality, 0, 100))))
        return std::nullopt;
    const EncodingOptions options(heif_encoding_options_alloc());
    if (!succeeded(heif_context_encode_image(context.get(), plane.get(), encoder.get(), options.get(), nullptr)))
        return std::nullopt;

    QByteArray bytes;
    heif_writer writer{1, appendToByteArray};
    if (!succeeded(heif_context_write(context.get(), &writer, &bytes)))
        return std::nullopt;
    return bytes;
}

} // namespace calipra::ImageCodec::HeifImageIO

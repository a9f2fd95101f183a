/*
 * Binds libheif at run time rather than at link time: it opens the shared library, looks up the
 * entries of the Functions table by name and hands out a pointer to the finished table.
 * functions() is the way in; its first call runs load(), which fills the table through resolve(),
 * and later calls return the same result. The table is all or nothing, so a caller that gets a
 * non-null pointer can use its members without checking them one by one.
 */
#include "CalipraKit/Codec/internal/HeifLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace calipra::ImageCodec::HeifLibrary {
namespace {

// The soname of Debian's libheif1, which the package depends on.
constexpr const char* kLibraryName = "libheif.so.1";

// The cast takes its type from the destination and accepts whatever dlsym returns, so the compiler
// cannot tell when a name is paired with the wrong member.
template <typename Function> bool resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<Functions> load()
{
    // Never unloaded: decoded images keep libheif's buffers.
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW binds undefined symbols during dlopen, so a library with an unmet dependency also
    // ends here rather than at a later call.
    if (library == nullptr)
        return std::nullopt;
    Functions f{};
    // The chain stops at the first name not found. A member added to Functions needs its own entry
    // here, or it stays null while `complete` is true.
    const bool complete
        = resolve(library, "heif_context_alloc", f.contextAlloc) && resolve(library, "heif_context_free", f.contextFree)
          && resolve(library, "heif_context_read_from_memory_without_copy", f.contextReadFromMemoryWithoutCopy)
          && resolve(library, "heif_context_get_primary_image_handle", f.contextGetPrimaryImageHandle)
          && resolve(library, "heif_context_get_encoder_for_format", f.contextGetEncoderForFormat)
          && resolve(library, "heif_context_encode_image", f.contextEncodeImage)
          && resolve(library, "heif_context_write", f.contextWrite)
          && resolve(library, "heif_image_handle_release", f.imageHandleRelease)
          && resolve(library, "heif_image_handle_get_width", f.imageHandleGetWidth)
          && resolve(library, "heif_image_handle_get_height", f.imageHandleGetHeight)
          && resolve(library, "heif_image_handle_has_alpha_channel", f.imageHandleHasAlphaChannel)
          && resolve(library, "heif_image_handle_get_color_profile_type", f.imageHandleGetColorProfileType)
          && resolve(library, "heif_image_handle_get_raw_color_profile_size", f.imageHandleGetRawColorProfileSize)
          && resolve(library, "heif_image_handle_get_raw_color_profile", f.imageHandleGetRawColorProfile)
          && resolve(library, "heif_decode_image", f.decodeImage)
          && resolve(library, "heif_decoding_options_alloc", f.decodingOptionsAlloc)
          && resolve(library, "heif_decoding_options_free", f.decodingOptionsFree)
          && resolve(library, "heif_image_create", f.imageCreate)
          && resolve(library, "heif_image_release", f.imageRelease)
          && resolve(library, "heif_image_add_plane", f.imageAddPlane)
          && resolve(library, "heif_image_get_plane", f.imageGetPlane)
          && resolve(library, "heif_image_get_bits_per_pixel_range", f.imageGetBitsPerPixelRange)
          && resolve(library, "heif_image_get_primary_width", f.imageGetPrimaryWidth)
          && resolve(library, "heif_image_get_primary_height", f.imageGetPrimaryHeight)
          && resolve(library, "heif_image_set_raw_color_profile", f.imageSetRawColorProfile)
          && resolve(library, "heif_encoder_release", f.encoderRelease)
          && resolve(library, "heif_encoder_set_lossy_quality", f.encoderSetLossyQuality)
          && resolve(library, "heif_encoding_options_alloc", f.encodingOptionsAlloc)
          && resolve(library, "heif_encoding_options_free", f.encodingOptionsFree);
    if (!complete)
        return std::nullopt;
    return f;
}

} // namespace

const Functions* functions()
{
    // C++ runs this initialiser once and makes other threads wait for it. A failed load is kept
    // too, so a library installed later is noticed only by a new process.
    static const std::optional<Functions> loaded = load();
    return loaded ? &*loaded : nullptr;
}

} // namespace calipra::ImageCodec::HeifLibrary

#pragma once

#include <libheif/heif.h>

// libheif and the HEVC and AV1 codecs it brings, loaded the first time a HEIF file is read or
// written: most runs of the programs meet none, and loading them takes a good part of a short
// command's start.
namespace calipra::ImageCodec::HeifLibrary {

// The functions the codec calls, with libheif's own signatures.
struct Functions {
    decltype(&heif_context_alloc) contextAlloc;
    decltype(&heif_context_free) contextFree;
    decltype(&heif_context_read_from_memory_without_copy) contextReadFromMemoryWithoutCopy;
    decltype(&heif_context_get_primary_image_handle) contextGetPrimaryImageHandle;
    decltype(&heif_context_get_encoder_for_format) contextGetEncoderForFormat;
    decltype(&heif_context_encode_image) contextEncodeImage;
    decltype(&heif_context_write) contextWrite;
    decltype(&heif_image_handle_release) imageHandleRelease;
    decltype(&heif_image_handle_get_width) imageHandleGetWidth;
    decltype(&heif_image_handle_get_height) imageHandleGetHeight;
    decltype(&heif_image_handle_has_alpha_channel) imageHandleHasAlphaChannel;
    decltype(&heif_image_handle_get_color_profile_type) imageHandleGetColorProfileType;
    decltype(&heif_image_handle_get_raw_color_profile_size) imageHandleGetRawColorProfileSize;
    decltype(&heif_image_handle_get_raw_color_profile) imageHandleGetRawColorProfile;
    decltype(&heif_decode_image) decodeImage;
    decltype(&heif_decoding_options_alloc) decodingOptionsAlloc;
    decltype(&heif_decoding_options_free) decodingOptionsFree;
    decltype(&heif_image_create) imageCreate;
    decltype(&heif_image_release) imageRelease;
    decltype(&heif_image_add_plane) imageAddPlane;
    decltype(&heif_image_get_plane) imageGetPlane;
    decltype(&heif_image_get_bits_per_pixel_range) imageGetBitsPerPixelRange;
    decltype(&heif_image_get_primary_width) imageGetPrimaryWidth;
    decltype(&heif_image_get_primary_height) imageGetPrimaryHeight;
    decltype(&heif_image_set_raw_color_profile) imageSetRawColorProfile;
    decltype(&heif_encoder_release) encoderRelease;
    decltype(&heif_encoder_set_lossy_quality) encoderSetLossyQuality;
    decltype(&heif_encoding_options_alloc) encodingOptionsAlloc;
    decltype(&heif_encoding_options_free) encodingOptionsFree;
};

// Loads the library once, from any thread; none when it or one of the functions is missing, and
// then HEIF files are not read or written.
[[nodiscard]] const Functions* functions();

} // namespace calipra::ImageCodec::HeifLibrary

#pragma once

namespace calipra::ImageCodec {

// The container formats the library reads and writes; `heif` covers HEIC and HEIF files.
enum class ImageFormat { jpeg, png, tiff, heif };

} // namespace calipra::ImageCodec

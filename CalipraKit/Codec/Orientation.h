#pragma once

namespace calipra::ImageCodec {

// Whether a decoded image keeps the stored pixel layout or has the file's orientation
// (EXIF orientation tag, TIFF orientation, HEIF rotation and mirror) applied.
enum class Orientation { asStored, asShown };

} // namespace calipra::ImageCodec

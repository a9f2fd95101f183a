#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// Reduced-size JPEG decoding straight through libjpeg-turbo, faster than Qt's plugin: the whole
// file in one buffer, decoded into the final image without an intermediate RGB888 copy.
namespace calipra::ImageCodec::JpegImageIO {

// The JPEG decoded as stored at the smallest DCT scale (1/1, 1/2, 1/4 or 1/8) whose longest side
// still reaches minimumLongSide, with its ICC profile as the colour space. None for CMYK files
// and anything else libjpeg cannot read as RGB, which Qt's path then reads.
[[nodiscard]] std::optional<QImage> decodeReduced(const QByteArray& data, int minimumLongSide);

} // namespace calipra::ImageCodec::JpegImageIO

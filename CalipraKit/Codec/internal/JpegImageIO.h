#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// The image codec's path straight through libjpeg-turbo, for the two jobs where Qt's plugin
// costs time: decoding at a reduced DCT scale (no intermediate RGB888 copy, the whole file in
// one buffer) and encoding (scanlines handed over in the image's own byte order, no converted
// copy of the image).
namespace calipra::ImageCodec::JpegImageIO {

// The JPEG decoded as stored at the smallest DCT scale (1/1, 1/2, 1/4 or 1/8) whose longest side
// still reaches minimumLongSide, with its ICC profile as the colour space. None for CMYK files
// and anything else libjpeg cannot read as RGB, which Qt's path then reads.
[[nodiscard]] std::optional<QImage> decodeReduced(const QByteArray& data, int minimumLongSide);

// A baseline JFIF JPEG with the image's resolution and the ICC profile of its colour space,
// nothing else. Alpha is ignored, as JPEG has none.
[[nodiscard]] std::optional<QByteArray> encode(const QImage& image, int quality);

} // namespace calipra::ImageCodec::JpegImageIO

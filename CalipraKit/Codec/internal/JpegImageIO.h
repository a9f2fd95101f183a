#pragma once

#include "CalipraKit/Codec/ChromaSampling.h"
#include "CalipraKit/Codec/DecodeOutcome.h"

#include <QByteArray>

#include <optional>

// JPEG decoding straight through libjpeg-turbo, faster than Qt's plugin: the whole file in one
// buffer, decoded into the final image without an intermediate RGB888 copy, with a report of
// data libjpeg had to make up.
namespace calipra::ImageCodec::JpegImageIO {

// The JPEG decoded as stored at the smallest DCT scale (1/1, 1/2, 1/4 or 1/8) whose longest side
// still reaches minimumLongSide, with its ICC profile as the colour space. `tooManyPixels`
// before anything is allocated for a file declaring more than the pixel limit; `notAnImage` for
// CMYK files and anything else libjpeg cannot read as RGB, which Qt's path then reads.
[[nodiscard]] DecodeOutcome decodeReduced(const QByteArray& data, int minimumLongSide);

// The chroma sampling the JPEG's header declares; none when it has no readable header.
[[nodiscard]] std::optional<ChromaSampling> chromaSampling(const QByteArray& data);

// The JPEG decoded and encoded again at `quality` a row at a time, so that memory does not grow
// with the image: the pixels, ICC profile and resolution that decodeReduced and ImageCodec::encode
// would give, for a file shown as stored, with the file's own chroma sampling. `notAnImage` for CMYK files too, which
// the whole-image path reads; `damaged` with no bytes when libjpeg had to make up data.
[[nodiscard]] Reencoded reencode(const QByteArray& data, int quality);

} // namespace calipra::ImageCodec::JpegImageIO

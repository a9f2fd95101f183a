#pragma once

#include "CalipraKit/Codec/DecodeOutcome.h"
#include "CalipraKit/Codec/Reorientation.h"

#include <QByteArray>

// Turning, mirroring and stripping a JPEG through libjpeg-turbo's lossless transform: the DCT
// blocks are moved, never decoded, so no pixel changes. The blocks of the whole image are held at
// once, so a transform takes its share of the decode budget as a decode does.
namespace calipra::ImageCodec::JpegLossless {

// The largest strip of pixels a turn or mirror may cut off an edge. A JPEG whose last row or
// column of blocks is partial cannot move that block to the opposite edge, so it is cut off.
inline constexpr int kMostTrimmedPixels = 15;

// The JPEG changed as asked, holding a plain JFIF header, the ICC profile and the image data and
// nothing else. `notAnImage` for anything the transform does not take (no JPEG, a block size
// that would cut off more than kMostTrimmedPixels), which the caller decodes instead;
// `tooManyPixels` above the pixel limit; `damaged` when the data ends early or is corrupt.
[[nodiscard]] Reencoded transformed(const QByteArray& data, Reorientation change);

} // namespace calipra::ImageCodec::JpegLossless

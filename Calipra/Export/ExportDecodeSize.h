#pragma once

namespace calipra::ExportDecodeSize {

// The longest side to decode a stored photo at when it is drawn at a reduced scale, with
// neededLongSide the photo's long side times that scale: the photo's own side halved as often
// as it still covers the need, at most to an eighth. These are the sizes a JPEG decodes to
// directly, so nothing is resampled while decoding, and the result stays under twice what is
// needed. A photo already smaller keeps its size.
[[nodiscard]] int forPhoto(int storedLongSide, double neededLongSide);

} // namespace calipra::ExportDecodeSize

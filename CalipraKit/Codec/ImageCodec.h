#pragma once

#include "CalipraKit/Codec/ChromaSampling.h"
#include "CalipraKit/Codec/DecodeOutcome.h"
#include "CalipraKit/Codec/ImageFormat.h"
#include "CalipraKit/Codec/Orientation.h"
#include "CalipraKit/Codec/Reorientation.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The one place that decodes, measures and encodes image files. JPEG, PNG and TIFF go through
// Qt's image plugins, HEIC/HEIF through libheif; reduced-size JPEG decoding and JPEG encoding go
// straight through libjpeg-turbo. Decoding also accepts the other formats Qt
// reads (BMP, GIF, WebP...), for which formatOf reports none. Lossless JPEG turns and stripping go
// through libjpeg-turbo's transform. No function here throws.
// Files are read only when they are regular files of at most FileAccess::kMaximumReadBytes, and
// no image declaring more than kMaximumPixelCount pixels is decoded, at any scale.
namespace calipra::ImageCodec {

// Detected from the content, never from a file name. None for anything else.
[[nodiscard]] std::optional<ImageFormat> formatOf(const QByteArray& data);
[[nodiscard]] std::optional<ImageFormat> formatOfFile(const QString& path);

// The size as shown (orientation applied), read from the header without decoding pixels.
[[nodiscard]] std::optional<QSize> pixelSize(const QString& path);

// The first image of the file, with its ICC profile as the image's colour space.
[[nodiscard]] std::optional<QImage> decode(const QString& path, Orientation orientation = Orientation::asShown);
[[nodiscard]] std::optional<QImage> decode(const QByteArray& data, Orientation orientation = Orientation::asShown);

// As decode, and says what went wrong. Where the format lets it tell (JPEG in RGB, HEIF), an
// image whose data ends early or is corrupt comes back `damaged` with the part that was read.
[[nodiscard]] DecodeOutcome decodeChecked(const QByteArray& data, Orientation orientation = Orientation::asShown);

// As shown, longest side at most maxPixelSize (smaller images come back at full size). A JPEG
// is decoded with libjpeg's DCT scaling to the nearest size at or above the target and only
// that small image is resampled; a full-size JPEG is never decoded here.
[[nodiscard]] std::optional<QImage> decodeDownsampled(const QString& path, int maxPixelSize);

// quality 0-100 applies to JPEG and HEIF, sampling to JPEG; PNG and TIFF are lossless. The
// output carries no metadata (no EXIF, XMP, IPTC, comments or text chunks) except the ICC profile
// of the image's colour space and its resolution.
[[nodiscard]] std::optional<QByteArray> encode(const QImage& image, ImageFormat format, int quality = 95,
                                               ChromaSampling sampling = {});

// A JPEG's chroma sampling as stored (before any orientation tag turns it); 4:2:0 for every
// other format, which is what the codec writes when nothing asks otherwise.
[[nodiscard]] ChromaSampling chromaSamplingOf(const QByteArray& data);

// The image as shown, encoded again in the file's own format (a WebP as JPEG):
// encode(decodeChecked(data)), with `damaged` images refused. A JPEG keeps its chroma sampling, so that a camera's
// 4:2:2 or 4:4:4 keeps its colour detail. A JPEG that needs no turning streams through a row at a time, never holding
// the whole image.
[[nodiscard]] Reencoded reencode(const QByteArray& data, int quality = 95);

// A JPEG without metadata but its ICC profile, laid down as `change` says: after its orientation
// tag with `asShown` (a photo coming in), in place of it with `asStored` (a stored photo, which has
// none). Lossless: the DCT blocks are moved, never decoded, so the image is the source's exactly,
// less the partial blocks at the right or bottom edge (at most 15 pixels) that a turn or mirror
// cannot move whole. `notAnImage` for any file that cannot be changed so (not a JPEG, or one whose
// blocks are wider still): decode and encode those instead. `damaged` and `tooManyPixels` as for
// decodeChecked.
[[nodiscard]] Reencoded transformLosslessly(const QByteArray& data, Orientation orientation, Reorientation change = {});

// Writes through a temporary file that is flushed and renamed over the target: the file is
// either fully replaced or left as it was, and no temporary file stays behind.
[[nodiscard]] bool writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace calipra::ImageCodec

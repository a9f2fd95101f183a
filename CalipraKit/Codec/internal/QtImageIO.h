#pragma once

#include "CalipraKit/Codec/DecodeOutcome.h"
#include "CalipraKit/Codec/ImageFormat.h"
#include "CalipraKit/Codec/Orientation.h"
#include "CalipraKit/Codec/Reorientation.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The image codec's path through Qt's image plugins: JPEG, PNG, TIFF and whatever else Qt reads;
// writing PNG and TIFF.
namespace calipra::ImageCodec::QtImageIO {

// Every reader refuses an image declaring more than the pixel limit before decoding it. Qt's
// plugins fail on truncated PNG and TIFF data but fill a truncated JPEG with grey, so `damaged`
// is never reported here.
[[nodiscard]] std::optional<QSize> pixelSize(QIODevice& device);
[[nodiscard]] DecodeOutcome decode(QIODevice& device, Orientation orientation);
// The image decoded as stored from the file's data, turned as the file's orientation tag says;
// none when the turned image cannot be allocated.
[[nodiscard]] std::optional<QImage> shown(const QImage& stored, const QByteArray& data);
// 1 when the file's orientation tag turns its image a quarter either way, 0 otherwise.
[[nodiscard]] int quarterTurnsShown(const QByteArray& data);
// What the file's orientation tag asks for: Qt's flags name a mirror followed by one clockwise
// turn, Rotate270 being all three.
[[nodiscard]] Reorientation taggedReorientation(const QByteArray& data);
// Whether the file's orientation tag turns or mirrors its image.
[[nodiscard]] bool isShownAsStored(const QByteArray& data);
[[nodiscard]] DecodeOutcome decodeDownsampled(QIODevice& device, int maxPixelSize);
// Only for png and tiff, which are lossless. quality goes to Qt's writer as it stands (-1 for
// its default); for PNG it sets zlib's level.
[[nodiscard]] std::optional<QByteArray> encode(const QImage& image, ImageFormat format, int quality = -1);

} // namespace calipra::ImageCodec::QtImageIO

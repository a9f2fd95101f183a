#pragma once

#include "CalipraKit/Codec/DecodeOutcome.h"
#include "CalipraKit/Codec/Orientation.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

// The image codec's path through libheif: HEIC and other HEVC-coded HEIF files.
namespace calipra::ImageCodec::HeifImageIO {

// True when the data starts with a HEIF file-type box naming an HEVC or generic HEIF brand.
[[nodiscard]] bool hasHeifSignature(const QByteArray& header);
[[nodiscard]] std::optional<QSize> pixelSize(const QByteArray& data);
// `tooManyPixels` before decoding an image declaring more than the pixel limit; `damaged` when
// the data ends before the image does.
[[nodiscard]] DecodeOutcome decode(const QByteArray& data, Orientation orientation);
[[nodiscard]] std::optional<QByteArray> encode(const QImage& image, int quality);

} // namespace calipra::ImageCodec::HeifImageIO

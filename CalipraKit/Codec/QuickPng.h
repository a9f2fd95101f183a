#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace calipra::ImageCodec {

// As encode to PNG, at zlib's fastest level: the same pixels in a somewhat larger file, written
// several times faster, for files made while someone waits.
[[nodiscard]] std::optional<QByteArray> encodeQuickPNG(const QImage& image);

} // namespace calipra::ImageCodec
